#pragma once

#include "ui/Types.h"

#include <initializer_list>
#include <vector>

// Message maps: which member handles which notification of which control.
// A window class lists its entries once; lookups walk from the most derived
// class's map to its bases, so a derived class can take over a base's entry.
//
//     const MessageMap* CMyDlg::GetMessageMap() const {
//         static const MessageMap map{CDialog::GetMessageMap(), {
//             ON_BN_CLICKED(1187, &CMyDlg::OnBrowse),
//             ON_EN_CHANGE(1186, &CMyDlg::OnPathChanged),
//             ON_NOTIFY(dravik::ui::kDoubleClicked, 1004, &CMyDlg::OnDblclkList),
//         }};
//         return &map;
//     }

// Base of every class that can own handlers.
class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;
};

using PlainHandler = void (CCmdTarget::*)();
using NotifyHandler = void (CCmdTarget::*)(dravik::ui::NotifyHeader*, std::intptr_t*);

struct MessageEntry {
    unsigned code = 0;
    int id = 0;
    PlainHandler plain = nullptr;    // handlers taking nothing
    NotifyHandler notify = nullptr;  // handlers taking the header and a result
};

struct MessageMap {
    MessageMap(const MessageMap* baseMap, std::initializer_list<MessageEntry> list)
        : base(baseMap), entries(list) {}
    const MessageMap* base;
    std::vector<MessageEntry> entries;
};

template <class T>
MessageEntry ON_CONTROL(unsigned code, int id, void (T::*handler)()) {
    return {code, id, static_cast<PlainHandler>(handler), nullptr};
}
template <class T>
MessageEntry ON_BN_CLICKED(int id, void (T::*handler)()) {
    return ON_CONTROL(dravik::ui::kButtonClicked, id, handler);
}
template <class T>
MessageEntry ON_EN_CHANGE(int id, void (T::*handler)()) {
    return ON_CONTROL(dravik::ui::kEditChanged, id, handler);
}
template <class T>
MessageEntry ON_LBN_SELCHANGE(int id, void (T::*handler)()) {
    return ON_CONTROL(dravik::ui::kListSelectionChanged, id, handler);
}
template <class T>
MessageEntry ON_NOTIFY(unsigned code, int id,
                       void (T::*handler)(dravik::ui::NotifyHeader*, std::intptr_t*)) {
    return {code, id, nullptr, static_cast<NotifyHandler>(handler)};
}
