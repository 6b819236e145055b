/*
 * Builds the sentences that opening, saving and renaming a character hand to the user, by plain
 * concatenation and with no state between calls. What separates the save texts is their claim
 * about the disk: those made through NotSaved promise an unchanged file, the other failures word
 * the file's state themselves, and the saved ones say the new contents are in place. A `reason`
 * lands inside a sentence whose punctuation is added here. Texts that begin with a space are tails
 * for an already finished message.
 */
#include "savegame/Messages.h"

#include <cstdio>

namespace dravik::msg {
namespace {

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

// A character as Unicode names it: U+ and at least four hexadecimal digits.
std::string CodePoint(char32_t code) {
    // A char32_t code takes at most eight hexadecimal digits, so with "U+" and the terminator at
    // most 11 of the 16 bytes are used. 0x7F becomes U+007F, 0x1F600 becomes U+1F600.
    char text[16];
    std::snprintf(text, sizeof text, "U+%04lX", static_cast<unsigned long>(code));
    return text;
}

}  // namespace

std::string CannotOpen(const std::string& path, const std::string& reason) {
    return "Cannot open the savegame " + Quoted(path) + ": " + reason + ".";
}

std::string CannotRead(const std::string& path, const std::string& reason) {
    return "Cannot read the savegame " + Quoted(path) + ": " + reason + ".";
}

std::string CannotEdit(const std::string& path, const std::string& reason) {
    return "The savegame " + Quoted(path) + " cannot be edited: " + reason + ".";
}

// Only for a stop that leaves the savegame's bytes untouched or put back, since the last sentence
// promises that to the user.
std::string NotSaved(const std::string& path, const std::string& reason) {
    return "The savegame " + Quoted(path) + " was not saved: " + reason +
           ". The file on disk is unchanged.";
}

std::string CannotCheck(const std::string& path, const std::string& reason) {
    return NotSaved(path, "cannot check whether another program changed it: " + reason);
}

// Not built on NotSaved, whose promise of an unchanged file would be false here.
std::string NotRestored(const std::string& path, const std::string& reason,
                        const std::string& restore) {
    return "The savegame " + Quoted(path) + " was not saved: " + reason +
           ". Its old contents could not be put back either (" + restore +
           "): the file on disk may be damaged.";
}

// No file has the savegame's name at this point, so the text gives both names for a rename by
// hand. `target` is the file behind any links and may differ from `path`.
std::string MovedAside(const std::string& path, const std::string& reason, const std::string& aside,
                       const std::string& target, const std::string& back) {
    return "The savegame " + Quoted(path) + " was not saved: " + reason +
           ". The old savegame, moved aside to make room, could not be moved back (" + back +
           "): it is now " + Quoted(aside) + "; rename it to " + Quoted(target) +
           " to have it back.";
}

std::string CannotOpenForWriting(const std::string& path, const std::string& reason) {
    return "Cannot open the savegame " + Quoted(path) + " for writing: " + reason +
           ". Saving a character needs write access to the savegame.";
}

std::string ReadOnlyDocument(const std::string& path) {
    return NotSaved(path, "it was opened for reading only");
}

// Says that nothing was written, not that the file is unchanged: it did change, through the other
// program.
std::string ChangedElsewhere(const std::string& path) {
    return "The savegame " + Quoted(path) +
           " was changed by another program after Dravik read it. Nothing was written; open the "
           "savegame again to edit its new state.";
}

std::string OtherVersionKept(const std::string& path) {
    return "The savegame " + Quoted(path) +
           " was not saved: another program wrote the savegame while Dravik was saving it; its "
           "version was kept.";
}

std::string OtherVersionCut(const std::string& path) {
    return "The savegame " + Quoted(path) +
           " was not saved: another program wrote the savegame while Dravik was cutting it to "
           "its new length, so the file on disk holds that program's version, perhaps cut "
           "short.";
}

// The new contents are already in place, so this warns about a save that succeeded; OldLeftBehind
// may be appended to it.
std::string SavedNotFlushed(const std::string& path, const std::string& reason) {
    return "The savegame " + Quoted(path) +
           " was saved, but its folder could not be flushed to "
           "disk: " +
           reason +
           ". If the computer stops before the system writes the folder, the "
           "previous savegame may come back.";
}

std::string Saved(const std::string& path) {
    return "The savegame " + Quoted(path) + " was saved.";
}

std::string OldLeftBehind(const std::string& aside, const std::string& reason) {
    return " The old savegame stays beside it as " + Quoted(aside) +
           " (it could not be removed: " + reason + "); it may be deleted.";
}

// Temporary::Discard returns this and its caller appends it to the message of the stopped save,
// hence the leading space.
std::string LeftBehind(const std::string& temporary, const std::string& reason) {
    return " The temporary file " + Quoted(temporary) + " could not be removed (" + reason +
           "); it may be deleted.";
}

std::string NameTooLong(std::size_t length, std::size_t most) {
    return "A name of " + std::to_string(length) + " characters does not fit this savegame: it " +
           "has room for at most " + std::to_string(most) + ". The name was not changed.";
}

std::string NameNotUtf8() {
    return "The name is not valid UTF-8 text.";
}

// Gives the code alone, since the character itself would not show in the message.
std::string NameHoldsControlCharacter(char32_t code) {
    return "The name cannot hold " + CodePoint(code) + ", an invisible control character.";
}

std::string NameBeyondLatin1(std::string_view character, char32_t code) {
    return "The name cannot hold \"" + std::string(character) + "\" (" + CodePoint(code) +
           "), as the savegame stores only Latin-1 characters.";
}

std::string NameTooManyCharacters(std::size_t length, std::size_t most) {
    return "The name has " + std::to_string(length) + " characters, more than the " +
           std::to_string(most) + " it may have.";
}

std::string NameNotMovable() {
    return "The name cannot be changed in this savegame: the character's record lies inside "
           "the name. The name was not changed.";
}

// `stored` is signed, so a negative length is shown with its minus sign.
std::string NameLengthDamaged(std::int64_t stored) {
    return "The name cannot be changed in this savegame: the length stored in front of it (" +
           std::to_string(stored) + ") does not fit the world data. The name was not changed.";
}

}  // namespace dravik::msg
