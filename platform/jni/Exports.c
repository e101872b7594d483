/* libtolvo.so is the game, engine and platform archives linked whole; the
   JNI entry points live in core/. This file only gives the target a source. */
