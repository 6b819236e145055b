#pragma once

#include <string>
#include <vector>

// Names given as text and what the one rule for a name
// (dravik::NameFromUtf8) makes of them: the bytes stored, or the message
// that refuses them. The core, dravik-cli's name= and JSON "name" and the
// editor's Name field are each checked against this table, so all of them
// take the same names and refuse the others with the same words.
namespace dravik::test {

struct NameCase {
    const char* what;
    std::string text;     // UTF-8
    std::string stored;   // the bytes stored, when taken
    std::string refusal;  // the message, when refused
    // Whether a keyboard types it into an edit: no control characters,
    // nothing beyond the Basic Multilingual Plane, not empty, and not
    // longer than the Name field takes.
    bool typed = false;
};

inline const std::vector<NameCase>& NameCases() {
    static const std::vector<NameCase> cases{
        {"Latin-1 letters", "Zo\xc3\xab", "Zo\xeb", "", true},
        {"the last Latin-1 character", "Caf\xc3\xa9 \xc3\xbf", "Caf\xe9 \xff", "", true},
        {"a no-break space", "No-break\xc2\xa0", "No-break\xa0", ""},
        {"space and tilde", " ~", " ~", "", true},
        {"fifteen characters, sixteen bytes", "Fifteen chars \xc3\xa9", "Fifteen chars \xe9", "",
         true},
        {"empty", "", "", ""},
        {"a tab", "Tab\there", "", "The name cannot hold U+0009, an invisible control character."},
        {"the last C0 control", "\x1f", "",
         "The name cannot hold U+001F, an invisible control character."},
        {"DEL", "Del\x7f", "", "The name cannot hold U+007F, an invisible control character."},
        {"the first C1 control", "C1\xc2\x80", "",
         "The name cannot hold U+0080, an invisible control character."},
        {"the last C1 control", "C1\xc2\x9f", "",
         "The name cannot hold U+009F, an invisible control character."},
        {"beyond Latin-1", "\xce\xa9mega", "",
         "The name cannot hold \"\xce\xa9\" (U+03A9), as the savegame stores only Latin-1 "
         "characters.",
         true},
        {"beyond the Basic Multilingual Plane", "Zo\xf0\x9f\x98\x80", "",
         "The name cannot hold \"\xf0\x9f\x98\x80\" (U+1F600), as the savegame stores only "
         "Latin-1 characters."},
        {"sixteen characters", "Sixteen chars!!!", "",
         "The name has 16 characters, more than the 15 it may have."},
        {"sixteen characters with two of two bytes", "Sixteen chars \xc3\xa9\xc3\xa9", "",
         "The name has 16 characters, more than the 15 it may have."},
    };
    return cases;
}

}  // namespace dravik::test
