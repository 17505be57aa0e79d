#include "kitchen/sound.h"

namespace kitchen::sound {

void Play(std::string_view, float, float, int, bool) {}
void PlayDelayed(std::string_view, float, float, float, int, bool) {}
bool IsPlaying(int) {
    return false;
}
void Stop(int) {}
float Length(std::string_view) {
    return 0;
}

}  // namespace kitchen::sound
