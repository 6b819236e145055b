// The Win32 windows at the screen's scale. scripts/test-windows.sh runs this
// under Wine at 96, 144 and 192 DPI (the prefix's LogPixels); the program
// is per-monitor DPI aware (its manifest, linked in here too), so Windows
// stretches nothing for it. Every text is shown whole, list headings and
// rows and tabs too, the title picture and the icon come at the scale, and
// a window moved to a monitor of another scale is made over for it.

#include "app/AboutDlg.h"
#include "app/DravikDlg.h"
#include "editor/EditSheet.h"
#include "res/Resources.h"
#include "tests/builder/Environment.h"
#include "tests/builder/SavegameBuilder.h"
#include "tests/builder/TempDir.h"
#include "tests/ui/Driver.h"
#include "tests/ui/GuiTestSupport.h"
#include "ui/Controls.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/Native.h"
#include <gtest/gtest.h>

#include <commctrl.h>
#include <filesystem>

namespace {

using namespace dravik::res;
using namespace dravik::test;
using dravik::ui::win32::DpiOf;
using dravik::ui::win32::HwndOf;
using dravik::ui::win32::Scaled;

constexpr SIZE kTitleSize{398, 151};  // res/art/title.png

HWND Hwnd(CWnd& window) {
    return HwndOf(window.GetSafeHwnd());
}

SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    ::GetObjectW(bitmap, sizeof info, &info);
    return {info.bmWidth, info.bmHeight};
}

SIZE IconSize(HICON icon) {
    ICONINFO parts{};
    if (!icon || !::GetIconInfo(icon, &parts)) {
        return {};
    }
    const SIZE size = BitmapSize(parts.hbmColor ? parts.hbmColor : parts.hbmMask);
    ::DeleteObject(parts.hbmColor);
    ::DeleteObject(parts.hbmMask);
    return size;
}

// The size of the bitmap or icon a static control shows.
SIZE PictureSize(HWND control) {
    if (const auto bitmap =
            reinterpret_cast<HBITMAP>(::SendMessageW(control, STM_GETIMAGE, IMAGE_BITMAP, 0))) {
        return BitmapSize(bitmap);
    }
    return IconSize(reinterpret_cast<HICON>(::SendMessageW(control, STM_GETIMAGE, IMAGE_ICON, 0)));
}

// The height of a line in the control's font.
int LineHeight(HWND control) {
    TEXTMETRICW metrics{};
    const HDC dc = ::GetDC(control);
    const HGDIOBJ old =
        ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)));
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(control, dc);
    return metrics.tmHeight;
}

void ExpectEveryTextWhole(CWnd& window) {
    const std::vector<Label> labels = Labels(window.GetSafeHwnd());
    EXPECT_FALSE(labels.empty());
    for (const Label& label : labels) {
        EXPECT_TRUE(label.whole) << "\"" << label.text << "\" is cut at " << DpiOf(Hwnd(window))
                                 << " DPI";
    }
}

// The title picture at `dpi`, whole inside its frame; at 192 DPI the 2x art
// itself.
void ExpectTitleAt(CWnd& picker, UINT dpi) {
    const HWND title = Hwnd(*picker.GetDlgItem(IDC_TITLE_PICTURE));
    const SIZE size = PictureSize(title);
    EXPECT_EQ(size.cx, Scaled(kTitleSize.cx, dpi));
    EXPECT_EQ(size.cy, Scaled(kTitleSize.cy, dpi));
    // The frame, in the template's dialog units, grows with the font, which
    // grows a little less than the scale: it leaves out a few rows at the
    // picture's edges, 7 of 151 at 100 %, 17 of 302 at 200 %.
    RECT frame{};
    ::GetClientRect(title, &frame);
    EXPECT_GE(frame.right, size.cx * 9 / 10);
    EXPECT_GE(frame.bottom, size.cy * 9 / 10);
}

class ScaleTest : public ::testing::Test {
protected:
    ScaleTest() {
        const std::filesystem::path save = Utf8Path(folder) / "core" / "user" / "save";
        std::filesystem::create_directories(save);
        for (const char* name : {"Farsight.sav", "Ann.sav"}) {
            WriteFile(Utf8(save / name), BuildSavegame(SampleCharacter("Ann")));
        }
    }
    static std::string Utf8(const std::filesystem::path& path) {
        const std::u8string text = path.u8string();
        return std::string(text.begin(), text.end());
    }
    void OpenPicker() {
        ASSERT_TRUE(picker.Create());
        app.m_pMainWnd = &picker;
        ASSERT_TRUE(ShowActive(picker.GetSafeHwnd()));
        ASSERT_EQ(picker.GetDlgItem<CListCtrl>(IDC_SAVEGAME_LIST)->GetItemCount(), 2);
    }

    TempDir root;
    std::string folder = root.Path() + kSeparator + "Fallout Tactics";
    EnvironmentVariable programs{"ProgramFiles(x86)", root.Path()};
    TestApp app;
    CDravikDlg picker;
};

TEST_F(ScaleTest, ThePickerShowsEveryTextWholeAndTheTitleAtTheScale) {
    OpenPicker();
    const UINT dpi = DpiOf(Hwnd(picker));
    std::cout << "[ scale    ] the picker at " << dpi << " DPI\n";
    ExpectEveryTextWhole(picker);
    ExpectTitleAt(picker, dpi);
    CListCtrl& list = *picker.GetDlgItem<CListCtrl>(IDC_SAVEGAME_LIST);
    EXPECT_EQ(list.GetColumnWidth(0), 80) << "widths at 100 %";
    EXPECT_EQ(::SendMessageW(Hwnd(list), LVM_GETCOLUMNWIDTH, 0, 0), Scaled(80, dpi));
    EXPECT_EQ(::SendMessageW(Hwnd(list), LVM_GETCOLUMNWIDTH, 1, 0), Scaled(239, dpi));
}

TEST_F(ScaleTest, TheAboutBoxShowsEveryTextWholeAndTheIconAtTheScale) {
    CAboutDlg about;
    ASSERT_TRUE(about.Create());
    ASSERT_TRUE(ShowActive(about.GetSafeHwnd()));
    ExpectEveryTextWhole(about);
    const UINT dpi = DpiOf(Hwnd(about));
    HWND icon = nullptr;
    for (HWND child = ::GetWindow(Hwnd(about), GW_CHILD); child && !icon;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if ((::GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
            icon = child;
        }
    }
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(PictureSize(icon).cx, dravik::ui::win32::SystemMetricAt(SM_CXICON, dpi));
    EXPECT_EQ(PictureSize(icon).cx, Scaled(32, dpi));
}

TEST_F(ScaleTest, EveryPageOfTheSheetAndItsTabsShowTheirTextWhole) {
    const std::string path = folder + kSeparator + "Ann.sav";
    WriteFile(path, BuildSavegame(SampleCharacter("Ann")));
    CDravikEditSheet sheet(path, path);
    ASSERT_TRUE(sheet.Create());
    ASSERT_TRUE(ShowActive(sheet.GetSafeHwnd()));
    for (int page = 0; page < TabCount(sheet); ++page) {
        SCOPED_TRACE(TabText(sheet, page));
        ClickTab(sheet, page);
        ExpectEveryTextWhole(sheet);
    }
}

// Windows sends WM_DPICHANGED when the window moves to a monitor of another
// scale, with the rectangle it suggests; Wine has one scale, so the test
// sends it.
TEST_F(ScaleTest, APickerMovedToAMonitorOfAnotherScaleIsMadeOverForIt) {
    OpenPicker();
    const HWND window = Hwnd(picker);
    const HWND list = Hwnd(*picker.GetDlgItem(IDC_SAVEGAME_LIST));
    const UINT from = DpiOf(window);
    const int line = LineHeight(list);
    for (const UINT to : {from == 192 ? 96u : 192u, 144u, from}) {
        SCOPED_TRACE(to);
        RECT was{};
        ::GetWindowRect(window, &was);
        const RECT suggested{
            was.left + 10, was.top + 5,
            was.left + 10 + ::MulDiv(was.right - was.left, int(to), int(DpiOf(window))),
            was.top + 5 + ::MulDiv(was.bottom - was.top, int(to), int(DpiOf(window)))};
        ::SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(to, to),
                       reinterpret_cast<LPARAM>(&suggested));
        RECT now{};
        WaitFor([&] { return ::GetWindowRect(window, &now) && ::EqualRect(&now, &suggested); });
        EXPECT_TRUE(::EqualRect(&now, &suggested))
            << "the suggested rectangle " << suggested.left << "," << suggested.top << " "
            << suggested.right << "," << suggested.bottom << ", not " << now.left << "," << now.top
            << " " << now.right << "," << now.bottom;
        EXPECT_EQ(DpiOf(window), to);
        ExpectEveryTextWhole(picker);
        ExpectTitleAt(picker, to);
        EXPECT_NEAR(::SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0), Scaled(239, to), 2);
        // The title bar's icon at the system's size for the scale.
        const auto big = reinterpret_cast<HICON>(::SendMessageW(window, WM_GETICON, ICON_BIG, 0));
        EXPECT_EQ(IconSize(big).cx, dravik::ui::win32::SystemMetricAt(SM_CXICON, to));
        // The fonts too: a line of the list as tall as the scale makes it.
        EXPECT_NEAR(LineHeight(list), ::MulDiv(line, int(to), int(from)), 2);
    }
}

}  // namespace
