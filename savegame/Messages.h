#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The texts the savegame layer hands to its reporter. The first four are
// the program's fixed wording; the others name the file and the reason.
namespace dravik::msg {

inline constexpr std::string_view kCharacterNotFound = "Character data not found.";
inline constexpr std::string_view kSavehNotFound = "Character data <saveh> not found.";
inline constexpr std::string_view kCompressFailed = "Unable to compress data.";
inline constexpr std::string_view kUnableToSave = "Unable to save.";

std::string CannotOpen(const std::string& path, const std::string& reason);
std::string CannotRead(const std::string& path, const std::string& reason);
std::string CannotEdit(const std::string& path, const std::string& reason);
std::string NotSaved(const std::string& path, const std::string& reason);
// A save stopped because the savegame could not be examined for another
// program's change (`reason` says why); both ways of replacing it say so.
std::string CannotCheck(const std::string& path, const std::string& reason);
// A save stopped by `reason` after writing over the savegame, whose old
// contents could not be put back either (`restore` says why).
std::string NotRestored(const std::string& path, const std::string& reason,
                        const std::string& restore);
// A save stopped by `reason` after the old savegame `target` had moved aside
// to `aside` for the new one, and could not move back (`back` says why).
std::string MovedAside(const std::string& path, const std::string& reason, const std::string& aside,
                       const std::string& target, const std::string& back);
std::string CannotOpenForWriting(const std::string& path, const std::string& reason);
std::string ReadOnlyDocument(const std::string& path);
std::string ChangedElsewhere(const std::string& path);
// A save stopped by another program's write to the savegame in the middle
// of it, which is left as that program wrote it.
std::string OtherVersionKept(const std::string& path);
// The same, noticed only after Dravik had cut the file to its new length.
std::string OtherVersionCut(const std::string& path);
std::string SavedNotFlushed(const std::string& path, const std::string& reason);
std::string Saved(const std::string& path);
// Follows a message of a save that happened.
std::string OldLeftBehind(const std::string& aside, const std::string& reason);
std::string LeftBehind(const std::string& temporary, const std::string& reason);
std::string NameTooLong(std::size_t length, std::size_t most);
// Why a name given as text cannot be stored (NameFromUtf8); `code` is the
// character's Unicode code point, `character` its UTF-8 text.
std::string NameNotUtf8();
std::string NameHoldsControlCharacter(char32_t code);
std::string NameBeyondLatin1(std::string_view character, char32_t code);
std::string NameTooManyCharacters(std::size_t length, std::size_t most);
std::string NameNotMovable();
std::string NameLengthDamaged(std::int64_t stored);

}  // namespace dravik::msg
