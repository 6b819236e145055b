/*
 * Gives a control a name of our choosing for screen readers while Windows keeps answering
 * everything else about it. A subclass procedure on the control waits for the request for its
 * accessible object, fetches the standard one and wraps it in an object that replaces only the
 * name. The name is a heap string that travels as the subclass's reference data and is freed when
 * the window is destroyed. The wrapper is counted by COM references and holds the standard object
 * until its own last release.
 */
#include "ui/win32/Accessibility.h"

#include "ui/AccessibleName.h"
#include "ui/win32/Native.h"

#include <commctrl.h>
#include <oleacc.h>
#include <string>

namespace dravik::ui::win32 {

namespace {

// Together with the procedure this number identifies the subclass, so installing and removing must
// use the same value.
constexpr UINT_PTR kSubclassId = 2;

// Windows' own accessible object of the control, with another name.
class NamedAccessible final : public IAccessible {
public:
    // Takes over the caller's reference to the standard object without adding one, and copies the
    // name, so the wrapper can outlive the control's string.
    NamedAccessible(IAccessible* standard, const std::wstring& name)
        : m_standard(standard), m_name(name) {}
    NamedAccessible(const NamedAccessible&) = delete;
    NamedAccessible& operator=(const NamedAccessible&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) {
            return E_POINTER;
        }
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            // A pointer handed out through QueryInterface carries its own reference, which the
            // receiver releases.
            AddRef();
            return S_OK;
        }
        // IEnumVARIANT, IOleWindow and the like: the standard object's.
        return m_standard->QueryInterface(iid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ::InterlockedIncrement(&m_references); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The new count is kept in a local, because the member is gone once the object has deleted
        // itself.
        const LONG left = ::InterlockedDecrement(&m_references);
        if (left == 0) {
            delete this;
        }
        return left;
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (!name) {
            return E_POINTER;
        }
        // Only the control itself has the given name. A child element, such as an item in a list,
        // has a nonzero id and keeps the name Windows gives it.
        if (child.vt != VT_I4 || child.lVal != CHILDID_SELF) {
            return m_standard->get_accName(child, name);
        }
        *name = ::SysAllocString(m_name.c_str());
        // The string is a fresh allocation that the caller frees, and SysAllocString returns null
        // when memory runs out.
        return *name ? S_OK : E_OUTOFMEMORY;
    }

    // Everything else as Windows answers it.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return m_standard->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return m_standard->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return m_standard->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argument) override {
        return m_standard->Invoke(id, iid, locale, flags, parameters, result, exception, argument);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return m_standard->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        return m_standard->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return m_standard->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return m_standard->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        return m_standard->get_accDescription(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return m_standard->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return m_standard->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return m_standard->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return m_standard->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
        return m_standard->get_accKeyboardShortcut(child, keys);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return m_standard->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return m_standard->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return m_standard->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return m_standard->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        return m_standard->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return m_standard->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
        return m_standard->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return m_standard->accDoDefaultAction(child);
    }
    // Leaves m_name alone, so get_accName goes on answering the given name for the control itself.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return m_standard->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return m_standard->put_accValue(child, value);
    }

private:
    // Private, so that the object can end only through Release and cannot be placed on the stack.
    // It gives back the reference the constructor took over.
    ~NamedAccessible() { m_standard->Release(); }

    IAccessible* m_standard;
    std::wstring m_name;
    // Starts at 1 for the creator, who has to call Release once.
    LONG m_references = 1;
};

LRESULT CALLBACK Named(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                       DWORD_PTR data) {
    const auto* name = reinterpret_cast<const std::wstring*>(data);
    // The object id is compared as a 32-bit signed number, because the upper half of a 64-bit
    // lParam need not be sign-extended: 0x00000000FFFFFFFC becomes -4, which is OBJID_CLIENT.
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT) {
        IAccessible* standard = nullptr;
        if (SUCCEEDED(::CreateStdAccessibleObject(control, OBJID_CLIENT, __uuidof(IAccessible),
                                                  reinterpret_cast<void**>(&standard)))) {
            auto* named = new NamedAccessible(standard, *name);
            const LRESULT result = ::LresultFromObject(__uuidof(IAccessible), wParam, named);
            // LresultFromObject holds references of its own for the client, so the creator's is
            // dropped whether it succeeded or not. After a failure this destroys the wrapper and,
            // through its destructor, releases the standard object.
            named->Release();
            // Without COM on this thread there is nothing to hand out:
            // Windows' own object then, under Windows' own name.
            if (SUCCEEDED(static_cast<HRESULT>(result))) {
                return result;
            }
        }
    }
    // This is the last message a window receives, so the name cannot be needed afterwards. The
    // subclass is removed before its string is deleted, and the message still goes on to the
    // procedures below.
    if (message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(control, Named, kSubclassId);
        delete name;
    }
    return ::DefSubclassProc(control, message, wParam, lParam);
}

}  // namespace

// Installs the wrapper only where the name comes from a group's title or was given explicitly;
// with other sources the control keeps the name Windows finds. The new string belongs to the
// subclass, and Named deletes it. Must run on the thread that owns the control, as
// SetWindowSubclass does not work across threads.
void NameForAssistiveTechnology(HWND control, const DialogTemplate& dialog, std::size_t index) {
    const AccessibleName name = AccessibleNameOf(dialog, index);
    if (name.source == NameSource::GroupTitle || name.source == NameSource::Given) {
        ::SetWindowSubclass(control, Named, kSubclassId,
                            reinterpret_cast<DWORD_PTR>(new std::wstring(Wide(name.text))));
    }
}

}  // namespace dravik::ui::win32
