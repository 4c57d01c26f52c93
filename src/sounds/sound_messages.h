// What the Sound manager says of its own beyond the one form of
// menu/not_done.h: the cause for a word of the listing that names no file
// of the sound folder ("The sound was not replaced: ..\\SPDATA\\PLANE.DAT:
// it is not a file name of the sound folder.").
#ifndef TARNWICK_SOUNDS_SOUND_MESSAGES_H_
#define TARNWICK_SOUNDS_SOUND_MESSAGES_H_

#include <string_view>

namespace tarnwick::sound_messages {

inline constexpr std::string_view kNotAnEntryName = "it is not a file name of the sound folder";

}  // namespace tarnwick::sound_messages

#endif  // TARNWICK_SOUNDS_SOUND_MESSAGES_H_
