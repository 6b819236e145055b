#pragma once

#include "ui/Types.h"

#include <string>
#include <string_view>

class CWnd;

// One run of a window's DoDataExchange (see CWnd::UpdateData). The DDX_ and
// DDV_ functions below move one field each way; a refused field shows its
// message, then Fail() puts the focus on the field, selects its whole text
// and ends the exchange.
class CDataExchange {
public:
    CDataExchange(CWnd* dialog, bool saveAndValidate);

    // The control with `id` in the window; becomes the field a refusal
    // focuses. PrepareEditCtrl marks it as an edit whose text is selected.
    dravik::ui::WindowHandle PrepareCtrl(int id);
    dravik::ui::WindowHandle PrepareEditCtrl(int id);
    [[noreturn]] void Fail();
    dravik::ui::WindowHandle LastControl() const { return m_lastControl; }

    bool m_bSaveAndValidate;
    CWnd* m_pDlgWnd;

    struct Failure {};

private:
    dravik::ui::WindowHandle m_lastControl = nullptr;
    bool m_lastIsEdit = false;
};

// Integer field: see dravik::ui::ParseDialogInteger for what is accepted.
// Refusal message: "Please enter an integer."
void DDX_Text(CDataExchange* pDX, int id, int& value);
// String field, UTF-8.
void DDX_Text(CDataExchange* pDX, int id, std::string& value);
// Follows the DDX_Text of the same field. Loading limits the edit to
// `chars` characters; saving refuses a longer text with "Please enter no
// more than %1 characters." (n for %1).
void DDV_MaxChars(CDataExchange* pDX, std::string_view value, int chars);
// Check box: 0 unchecked, 1 checked, 2 indeterminate; loading any other
// value shows it unchecked and sets the member to 0.
void DDX_Check(CDataExchange* pDX, int id, int& value);
// Binds a member control object to the control with `id`.
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);

// The number of characters in UTF-8 text (dravik::DecodeUtf8); a byte that
// starts no well-formed sequence counts as one.
std::size_t CharacterCount(std::string_view text);
