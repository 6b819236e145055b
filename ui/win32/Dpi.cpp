// Sizes at the window's DPI, pictures drawn for it, and the making over of
// a window tree when its DPI changes.

#include "ui/win32/Dpi.h"

#include "ui/ResourceLoader.h"
#include "ui/win32/DialogWindow.h"

#include <algorithm>
#include <cmath>
#include <commctrl.h>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

namespace dravik::ui::win32 {

namespace {

// A function of user32 that Windows 10 added (GetDpiForWindow in 1607, ...),
// looked up so that the program still starts on an older system.
template <class Function>
Function User32(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), name)));
}

// What a static control showing a picture shows: the resource number,
// twice, plus one for an icon.
constexpr wchar_t kPictureProperty[] = L"Dravik.Picture";
// The icon resource of a window's title bar (ShowWindowIcon).
constexpr wchar_t kIconProperty[] = L"Dravik.Icon";

// The tab control's room around a tab's label at 96 DPI, as the control
// has it by default.
constexpr SIZE kTabPadding{6, 3};

UINT SystemDpi(HWND window) {
    static const auto forWindow = User32<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
    if (forWindow && window) {
        if (const UINT dpi = forWindow(window)) {
            return dpi;
        }
    }
    const HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : kBaseDpi;
}

// The number of a resource the tables name "#N" (res/Resources.cpp).
int ResourceNumber(const char* name) {
    return name && name[0] == '#' ? std::atoi(name + 1) : 0;
}

// A bitmap's pixels, 32 bits each (blue, green, red, unused), top row first.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;
};

// The format of an uncompressed bitmap stored from its top row down.
BITMAPINFO TopDown(int width, int height, WORD bitsPerPixel) {
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = bitsPerPixel;
    format.bmiHeader.biCompression = BI_RGB;
    return format;
}

Pixels PixelsOf(HBITMAP bitmap) {
    Pixels out;
    BITMAP info{};
    if (!::GetObjectW(bitmap, sizeof info, &info)) {
        return out;
    }
    out.width = info.bmWidth;
    out.height = std::abs(info.bmHeight);
    out.bytes.resize(std::size_t(out.width) * std::size_t(out.height) * 4);
    BITMAPINFO format = TopDown(out.width, out.height, 32);
    const HDC screen = ::GetDC(nullptr);
    const int rows = ::GetDIBits(screen, bitmap, 0, static_cast<UINT>(out.height), out.bytes.data(),
                                 &format, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    if (rows != out.height) {
        out = {};
    }
    return out;
}

// A 24-bit bitmap of `pixels`: the static control of the common controls 6
// would take a fourth byte for transparency.
HBITMAP BitmapOf(const Pixels& pixels) {
    const BITMAPINFO format = TopDown(pixels.width, pixels.height, 24);
    void* bits = nullptr;
    const HBITMAP bitmap = ::CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) {
        return bitmap;
    }
    const std::size_t stride = (std::size_t(pixels.width) * 3 + 3) & ~std::size_t(3);
    auto* rows = static_cast<std::uint8_t*>(bits);
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const std::size_t from =
                (std::size_t(y) * std::size_t(pixels.width) + std::size_t(x)) * 4;
            std::uint8_t* to = rows + std::size_t(y) * stride + std::size_t(x) * 3;
            to[0] = pixels.bytes[from];
            to[1] = pixels.bytes[from + 1];
            to[2] = pixels.bytes[from + 2];
        }
    }
    return bitmap;
}

// Where one output pixel takes its colour from along one axis: the input
// pixels from `first` on, and their weights. A tent as wide as the larger of
// an input and an output pixel: smooth whether the picture grows or shrinks.
struct Taps {
    int first = 0;
    std::vector<double> weights;
};

std::vector<Taps> TapsFor(int from, int to) {
    const double scale = double(to) / from;
    const double reach = scale < 1 ? 1 / scale : 1;  // in input pixels
    std::vector<Taps> all(static_cast<std::size_t>(to));
    for (int x = 0; x < to; ++x) {
        const double centre = (x + 0.5) / scale - 0.5;
        const int first = std::max(0, static_cast<int>(std::ceil(centre - reach)));
        const int last = std::min(from - 1, static_cast<int>(std::floor(centre + reach)));
        Taps& taps = all[static_cast<std::size_t>(x)];
        taps.first = first;
        double sum = 0;
        for (int i = first; i <= last; ++i) {
            const double weight = std::max(0.0, 1 - std::abs(i - centre) / reach);
            taps.weights.push_back(weight);
            sum += weight;
        }
        if (sum <= 0) {
            taps.first = std::clamp(static_cast<int>(std::lround(centre)), 0, from - 1);
            taps.weights.assign(1, 1.0);
            continue;
        }
        for (double& weight : taps.weights) {
            weight /= sum;
        }
    }
    return all;
}

// `in` resampled to `width` by `height`, one axis after the other.
Pixels Resampled(const Pixels& in, int width, int height) {
    const auto along = [](const Pixels& from, int newWidth, int newHeight, bool across) {
        Pixels out{newWidth, newHeight, {}};
        out.bytes.resize(std::size_t(newWidth) * std::size_t(newHeight) * 4);
        const std::vector<Taps> taps =
            across ? TapsFor(from.width, newWidth) : TapsFor(from.height, newHeight);
        for (int y = 0; y < newHeight; ++y) {
            for (int x = 0; x < newWidth; ++x) {
                const Taps& t = taps[static_cast<std::size_t>(across ? x : y)];
                double sum[4] = {};
                for (std::size_t k = 0; k < t.weights.size(); ++k) {
                    const int i = t.first + static_cast<int>(k);
                    const std::size_t at = (std::size_t(across ? y : i) * std::size_t(from.width) +
                                            std::size_t(across ? i : x)) *
                                           4;
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += t.weights[k] * from.bytes[at + std::size_t(c)];
                    }
                }
                const std::size_t to =
                    (std::size_t(y) * std::size_t(newWidth) + std::size_t(x)) * 4;
                for (int c = 0; c < 4; ++c) {
                    out.bytes[to + std::size_t(c)] =
                        static_cast<std::uint8_t>(std::clamp(std::lround(sum[c]), 0L, 255L));
                }
            }
        }
        return out;
    };
    return along(along(in, width, in.height, true), width, height, false);
}

HBITMAP LoadBitmapResource(int number) {
    return static_cast<HBITMAP>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(number),
                                             IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

// The bitmap `resource` at `dpi`: its 1x image's size scaled, drawn from the
// 2x image where the resources have one and the scale is above 1, and
// resampled where the size asked for is not the image's own. Kept for the
// process's life, like a shared resource.
HBITMAP BitmapAt(int resource, UINT dpi) {
    static std::map<std::pair<int, UINT>, HBITMAP> made;
    const auto key = std::make_pair(resource, dpi);
    if (const auto found = made.find(key); found != made.end()) {
        return found->second;
    }
    const auto files = ImageResourceFiles(resource);
    const int one =
        !files.empty() && ResourceNumber(files[0]) ? ResourceNumber(files[0]) : resource;
    const int two = files.size() > 1 ? ResourceNumber(files[1]) : 0;
    HBITMAP result = nullptr;
    if (const HBITMAP base = LoadBitmapResource(one)) {
        const Pixels basePixels = PixelsOf(base);
        const int width = Scaled(basePixels.width, dpi);
        const int height = Scaled(basePixels.height, dpi);
        HBITMAP source = base;
        if (dpi > kBaseDpi && two) {
            if (const HBITMAP sharp = LoadBitmapResource(two)) {
                source = sharp;
            }
        }
        Pixels pixels = source == base ? basePixels : PixelsOf(source);
        if (pixels.width == width && pixels.height == height) {
            result = source;
        } else if (pixels.width > 0 && pixels.height > 0 && width > 0 && height > 0) {
            result = BitmapOf(Resampled(pixels, width, height));
        }
        if (source != result && source != base) {
            ::DeleteObject(source);
        }
        if (base != result) {
            ::DeleteObject(base);
        }
    }
    made[key] = result;
    return result;
}

// What Rescale scales by.
struct Change {
    UINT from = kBaseDpi;
    UINT to = kBaseDpi;
    int Of(int pixels) const {
        return ::MulDiv(pixels, static_cast<int>(to), static_cast<int>(from));
    }
};

// The dialog base units of `font`: a letter's average width and a line's
// height, as the dialog manager measures them to place controls.
POINT BaseUnits(HFONT font) {
    const HDC dc = ::GetDC(nullptr);
    const HGDIOBJ old = ::SelectObject(dc, font);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    constexpr wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE size{};
    ::GetTextExtentPoint32W(dc, kLetters, 52, &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    return {(size.cx / 26 + 1) / 2, metrics.tmHeight};
}

struct Making {
    Change change;
    // The controls move and grow as the dialog base units do, so the window
    // is laid out as the dialog manager lays it out at the new DPI.
    POINT fromUnits{1, 1};
    POINT toUnits{1, 1};
    std::vector<HFONT> oldFonts;  // deleted once no window uses them

    int X(int x) const { return ::MulDiv(x, toUnits.x, fromUnits.x); }
    int Y(int y) const { return ::MulDiv(y, toUnits.y, fromUnits.y); }
};

// The font a dialog's controls show: the one Rescale made last, or the
// dialog's own, made from its template. (The dialog keeps its own: the
// dialog manager deletes the font it holds when the dialog goes.)
HFONT FontOf(HWND dialog) {
    const DialogHost* host = HostOf(dialog);
    return host && host->font ? host->font
                              : reinterpret_cast<HFONT>(::SendMessageW(dialog, WM_GETFONT, 0, 0));
}

// The dialog's font at the new scale; the dialog's host owns it.
void RescaleFont(HWND dialog, Making& making) {
    DialogHost* host = HostOf(dialog);
    const HFONT font = FontOf(dialog);
    LOGFONTW face{};
    if (!host || !font || !::GetObjectW(font, sizeof face, &face)) {
        return;
    }
    // A height in points (negative) is made again from its points, as the
    // dialog manager makes the template's font.
    const Change& change = making.change;
    if (face.lfHeight < 0) {
        const int points = ::MulDiv(-face.lfHeight, 72, static_cast<int>(change.from));
        face.lfHeight = -::MulDiv(points, static_cast<int>(change.to), 72);
    } else {
        face.lfHeight = change.Of(face.lfHeight);
    }
    face.lfWidth = change.Of(face.lfWidth);
    const HFONT scaled = ::CreateFontIndirectW(&face);
    if (!scaled) {
        return;
    }
    if (host->font) {
        making.oldFonts.push_back(host->font);
    }
    host->font = scaled;
}

BOOL CALLBACK RescaleChild(HWND child, LPARAM data) {
    Making& making = *reinterpret_cast<Making*>(data);
    const Change& change = making.change;
    const HWND parent = ::GetParent(child);
    RECT rect{};
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    const int left = making.X(rect.left);
    const int top = making.Y(rect.top);
    ::SetWindowPos(child, nullptr, left, top, making.X(rect.right) - left,
                   making.Y(rect.bottom) - top, SWP_NOZORDER | SWP_NOACTIVATE);
    if (HostOf(child)) {
        RescaleFont(child, making);  // a page or a page area: its controls come next
    } else {
        ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(parent)), TRUE);
    }
    if (const auto picture = reinterpret_cast<INT_PTR>(::GetPropW(child, kPictureProperty))) {
        ShowPicture(child, static_cast<int>(picture / 2), picture % 2 != 0);
    }
    if (IsClass(child, WC_LISTVIEWW)) {
        const HWND header = reinterpret_cast<HWND>(::SendMessageW(child, LVM_GETHEADER, 0, 0));
        const int columns =
            header ? static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
        for (int column = 0; column < columns; ++column) {
            const int width =
                static_cast<int>(::SendMessageW(child, LVM_GETCOLUMNWIDTH, WPARAM(column), 0));
            ::SendMessageW(child, LVM_SETCOLUMNWIDTH, WPARAM(column),
                           MAKELPARAM(change.Of(width), 0));
        }
    }
    if (IsClass(child, WC_TABCONTROLW)) {
        PadTabs(child, change.to);
    }
    return TRUE;
}

}  // namespace

UINT DpiOf(HWND window) {
    const HWND top = window ? ::GetAncestor(window, GA_ROOT) : nullptr;
    if (const DialogHost* host = HostOf(top); host && host->dpi != 0) {
        return host->dpi;
    }
    return SystemDpi(window);
}

int Scaled(int pixels, UINT dpi) {
    return ::MulDiv(pixels, static_cast<int>(dpi), static_cast<int>(kBaseDpi));
}

int SystemMetricAt(int index, UINT dpi) {
    static const auto forDpi = User32<int(WINAPI*)(int, UINT)>("GetSystemMetricsForDpi");
    if (forDpi) {
        return forDpi(index, dpi);
    }
    return ::MulDiv(::GetSystemMetrics(index), static_cast<int>(dpi),
                    static_cast<int>(SystemDpi(nullptr)));
}

void LeaveScalingToUs(HWND dialog) {
    using Behavior = BOOL(WINAPI*)(HWND, DIALOG_DPI_CHANGE_BEHAVIORS, DIALOG_DPI_CHANGE_BEHAVIORS);
    static const auto setBehavior = User32<Behavior>("SetDialogDpiChangeBehavior");
    if (setBehavior) {
        setBehavior(dialog, DDC_DISABLE_ALL, DDC_DISABLE_ALL);
    }
}

void PadTabs(HWND tabs, UINT dpi) {
    ::SendMessageW(tabs, TCM_SETPADDING, 0,
                   MAKELPARAM(Scaled(kTabPadding.cx, dpi), Scaled(kTabPadding.cy, dpi)));
}

HICON IconAt(int resource, int size) {
    static std::map<std::pair<int, int>, HICON> made;
    const auto key = std::make_pair(resource, size);
    if (const auto found = made.find(key); found != made.end()) {
        return found->second;
    }
    // The icon resource holds every size; Windows picks the image that
    // suits the size asked for.
    const auto icon = static_cast<HICON>(::LoadImageW(
        ::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resource), IMAGE_ICON, size, size, 0));
    made[key] = icon;
    return icon;
}

void ShowWindowIcon(HWND window, int resource, bool big) {
    ::SetPropW(window, kIconProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(resource)));
    const int size = SystemMetricAt(big ? SM_CXICON : SM_CXSMICON, DpiOf(window));
    if (const HICON image = IconAt(resource, size)) {
        ::SendMessageW(window, WM_SETICON, big ? ICON_BIG : ICON_SMALL,
                       reinterpret_cast<LPARAM>(image));
    }
}

void ShowPicture(HWND control, int resource, bool icon) {
    if (resource == 0) {
        return;
    }
    ::SetPropW(control, kPictureProperty,
               reinterpret_cast<HANDLE>(static_cast<INT_PTR>(resource * 2 + (icon ? 1 : 0))));
    const UINT dpi = DpiOf(control);
    if (icon) {
        const HICON image = IconAt(resource, SystemMetricAt(SM_CXICON, dpi));
        ::SendMessageW(control, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(image));
    } else {
        ::SendMessageW(control, STM_SETIMAGE, IMAGE_BITMAP,
                       reinterpret_cast<LPARAM>(BitmapAt(resource, dpi)));
    }
}

void Rescale(HWND window, UINT dpi, const RECT& suggested) {
    DialogHost* host = HostOf(window);
    const UINT from = DpiOf(window);
    if (host && dpi != 0 && dpi != from) {
        host->dpi = dpi;
        Making making;
        making.change = {from, dpi};
        making.fromUnits = BaseUnits(FontOf(window));
        RescaleFont(window, making);
        making.toUnits = BaseUnits(FontOf(window));
        if (making.fromUnits.x <= 0 || making.fromUnits.y <= 0) {
            making.fromUnits = {static_cast<LONG>(from), static_cast<LONG>(from)};
            making.toUnits = {static_cast<LONG>(dpi), static_cast<LONG>(dpi)};
        }
        ::EnumChildWindows(window, RescaleChild, reinterpret_cast<LPARAM>(&making));
        for (const HFONT font : making.oldFonts) {
            ::DeleteObject(font);
        }
        if (const auto icon = reinterpret_cast<INT_PTR>(::GetPropW(window, kIconProperty))) {
            ShowWindowIcon(window, static_cast<int>(icon), true);
            ShowWindowIcon(window, static_cast<int>(icon), false);
        }
    }
    ::SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace dravik::ui::win32
