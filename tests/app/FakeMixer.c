/* A stand-in for SDL_mixer that opens a device and decodes nothing, found
 * by the launcher through LD_LIBRARY_PATH under the library's own name: what
 * a build of SDL_mixer without its codecs does, without setting an error. */
#include <stddef.h>

int Mix_Init(int flags) { (void)flags; return 0; }
void Mix_Quit(void) {}
int Mix_OpenAudio(int frequency, unsigned short format, int channels, int chunkSize) {
    (void)frequency; (void)format; (void)channels; (void)chunkSize;
    return 0;
}
void Mix_CloseAudio(void) {}
int Mix_AllocateChannels(int channels) { return channels; }
void* Mix_LoadWAV_RW(void* source, int freeSource) { (void)source; (void)freeSource; return NULL; }
void Mix_FreeChunk(void* chunk) { (void)chunk; }
int Mix_PlayChannelTimed(int channel, void* chunk, int loops, int ticks) {
    (void)channel; (void)chunk; (void)loops; (void)ticks;
    return -1;
}
int Mix_HaltChannel(int channel) { (void)channel; return 0; }
int Mix_Playing(int channel) { (void)channel; return 0; }
void* Mix_LoadMUS_RW(void* source, int freeSource) { (void)source; (void)freeSource; return NULL; }
void Mix_FreeMusic(void* music) { (void)music; }
int Mix_PlayMusic(void* music, int loops) { (void)music; (void)loops; return -1; }
int Mix_HaltMusic(void) { return 0; }
void Mix_PauseMusic(void) {}
void Mix_ResumeMusic(void) {}
