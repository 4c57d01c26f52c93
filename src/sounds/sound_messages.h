// What the Sound manager says of its own, in one table. It speaks only when
// an installation could not be made: the simulator's sound then keeps what
// it had, and the message says which sound was not replaced and why.
//
//   PROP.WAV was not replaced: KIT could not be copied (it is not a file).
//   JET1.WAV was not replaced: ..\SPDATA\PLANE.DAT is not a file name of
//   the sound folder.
#ifndef TARNWICK_SOUNDS_SOUND_MESSAGES_H_
#define TARNWICK_SOUNDS_SOUND_MESSAGES_H_

#include <string_view>

namespace tarnwick::sound_messages {

// Follows the simulator's file name; then one of the two reasons below.
inline constexpr std::string_view kNotReplaced = " was not replaced: ";

// Follows the chosen entry; then the cause (cause_text) and kCauseEnd.
inline constexpr std::string_view kNotCopied = " could not be copied (";
inline constexpr std::string_view kCauseEnd = ").";

// Follows a word of the listing that is no plain name in the sound folder.
inline constexpr std::string_view kNotAnEntryName =
    " is not a file name of the sound folder.";

}  // namespace tarnwick::sound_messages

#endif  // TARNWICK_SOUNDS_SOUND_MESSAGES_H_
