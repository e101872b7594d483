/* libtolvo.so is the phone host's and the game's archives linked whole: the
   JNI entry points (core/EntryPoints.cpp) are part of the phone host's
   archive. This file only gives the target a source. */
