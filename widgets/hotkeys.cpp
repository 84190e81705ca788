/*
 * Registers the keys VirtualKeyF1 to VirtualKeyF24 as global hot keys by putting passive key grabs
 * on every X root window, and turns presses of those keys into HotKeys::Message sent to the window
 * that registered them. A registration covers each keycode of the key with no modifier and with
 * Caps Lock, Num Lock or both, and keeps the exact grabs it took, so unregistering gives back just
 * those. One native event filter is installed with the first registration and removed once none
 * remain. All of this lives in one function-local static State.
 */
#include "hotkeys.h"
#include "x11connection.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {
constexpr xcb_keysym_t keysymF1 = 0xffbe;
constexpr xcb_keysym_t keysymNumLock = 0xff7f;
// The low eight bits of an X key state are the modifiers; higher bits, such as mouse buttons, are
// ignored by the filter.
constexpr uint16_t modifierKeys = 0xff; // Shift, Lock, Control, Mod1 ... Mod5

// One passive grab on the server.
struct KeyGrab {
    xcb_window_t root;
    xcb_keycode_t keycode;
    uint16_t modifiers;
};

// A window and id pair names one registration; grabs is what release() gives back.
struct Registration {
    WindowId window;
    qint32 id;
    quint32 virtualKey;
    std::vector<KeyGrab> grabs;
};

// What a key press may carry beside no modifier: the two locks.
struct LockMasks {
    // Lock is a fixed core mask; numLock is found from the modifier mapping at each registration
    // and is 0 when no modifier holds Num Lock.
    uint16_t capsLock = XCB_MOD_MASK_LOCK;
    uint16_t numLock = 0;
};

class KeyFilter;

struct State {
    std::vector<Registration> registrations;
    LockMasks locks;
    std::unique_ptr<KeyFilter> filter;
};

State& state()
{
    static State s;
    return s;
}

std::vector<xcb_window_t> roots(xcb_connection_t* conn)
{
    std::vector<xcb_window_t> all;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(conn)); it.rem; xcb_screen_next(&it))
        all.push_back(it.data->root);
    return all;
}

// The library returns a list ended by XCB_NO_SYMBOL, or null; one keysym may sit on several
// keycodes.
std::vector<xcb_keycode_t> keycodesOf(xcb_key_symbols_t* symbols, xcb_keysym_t keysym)
{
    std::vector<xcb_keycode_t> codes;
    xcb_keycode_t* found = xcb_key_symbols_get_keycode(symbols, keysym);
    for (xcb_keycode_t* code = found; code && *code != XCB_NO_SYMBOL; ++code)
        codes.push_back(*code);
    free(found);
    return codes;
}

// The modifier bit that Num Lock sets: the one its key is mapped to.
uint16_t numLockMask(xcb_connection_t* conn, xcb_key_symbols_t* symbols)
{
    // The mapping holds keycodes_per_modifier codes for each of the eight modifiers in turn; zero
    // entries are unused slots. If Num Lock's keycode is in row 4 (Mod2), the mask is 1 << 4 =
    // 0x10; the first row that matches wins.
    const std::vector<xcb_keycode_t> numLockKeys = keycodesOf(symbols, keysymNumLock);
    xcb_get_modifier_mapping_reply_t* reply = xcb_get_modifier_mapping_reply(conn, xcb_get_modifier_mapping(conn), nullptr);
    if (!reply)
        return 0;
    uint16_t mask = 0;
    const xcb_keycode_t* map = xcb_get_modifier_mapping_keycodes(reply);
    const int perModifier = reply->keycodes_per_modifier;
    for (int modifier = 0; modifier < 8 && !mask; ++modifier) {
        for (int k = 0; k < perModifier; ++k) {
            const xcb_keycode_t code = map[modifier * perModifier + k];
            if (code && std::find(numLockKeys.begin(), numLockKeys.end(), code) != numLockKeys.end())
                mask = uint16_t(1u << modifier);
        }
    }
    free(reply);
    return mask;
}

void release(xcb_connection_t* conn, const std::vector<KeyGrab>& grabs)
{
    // Ungrabs exactly the stored combinations, then flushes, since no reply is awaited here.
    for (const KeyGrab& grab : grabs)
        xcb_ungrab_key(conn, grab.keycode, grab.root, grab.modifiers);
    xcb_flush(conn);
}

// Sends every grab first, then reads each answer: an error means another
// client holds that key, and whatever was taken is given back.
bool grabAll(xcb_connection_t* conn, const std::vector<KeyGrab>& wanted)
{
    // Checked requests return errors through xcb_request_check rather than as events; sending all
    // of them first lets the checks share round trips.
    std::vector<xcb_void_cookie_t> cookies;
    cookies.reserve(wanted.size());
    for (const KeyGrab& grab : wanted)
        cookies.push_back(
            xcb_grab_key_checked(conn, 0, grab.root, grab.modifiers, grab.keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    std::vector<KeyGrab> taken;
    bool all = true;
    for (size_t i = 0; i < cookies.size(); ++i) {
        if (xcb_generic_error_t* error = xcb_request_check(conn, cookies[i])) {
            free(error);
            all = false;
        } else {
            taken.push_back(wanted[i]);
        }
    }
    // On a partial failure the grabs that succeeded are released, so a failed registration holds
    // no key.
    if (!all)
        release(conn, taken);
    return all;
}

// Turns a press of a grabbed key into the hot-key message of its window.
class KeyFilter : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // Masking 0x80 also matches presses sent with SendEvent.
        if ((event->response_type & 0x7f) != XCB_KEY_PRESS)
            return false;
        const auto* press = static_cast<const xcb_key_press_event_t*>(message);
        const State& s = state();
        // Any modifier besides the two locks rejects the press. With Num Lock on Mod2, a state of
        // 0x12 (Lock and Mod2) passes, while 0x14 (Control and Mod2) does not.
        if (press->state & modifierKeys & ~(s.locks.capsLock | s.locks.numLock))
            return false;
        for (const Registration& registration : s.registrations) {
            const bool matches = std::any_of(registration.grabs.begin(), registration.grabs.end(), [&](const KeyGrab& g) {
                // For a passive grab on a root, the press's event window is that root.
                return g.keycode == press->detail && g.root == press->event;
            });
            if (matches) {
                // The procedure may register or release keys: copy what it needs first.
                const WindowId window = registration.window;
                const qint32 id = registration.id;
                // A virtual key v becomes v << 16, with the low word 0.
                const qint32 lParam = qint32(registration.virtualKey << 16);
                WindowMessages::send(window, HotKeys::Message, id, lParam);
                // Returning true stops Qt from delivering the press any further.
                return true;
            }
        }
        return false;
    }
};

auto findRegistration(WindowId window, qint32 id)
{
    auto& all = state().registrations;
    return std::find_if(all.begin(), all.end(), [&](const Registration& r) { return r.window == window && r.id == id; });
}

// Removes the filter only once no registration is left; the instance check covers calls made when
// no application object exists.
void dropFilterWhenIdle()
{
    State& s = state();
    if (!s.registrations.empty() || !s.filter)
        return;
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeNativeEventFilter(s.filter.get());
    s.filter.reset();
}
}

namespace HotKeys {
// Fails without a connection, for keys outside the F range, for a window and id pair already in
// use, and for a key that any window already holds.
bool registerKey(WindowId window, qint32 id, quint32 virtualKey)
{
    xcb_connection_t* conn = x11Connection();
    State& s = state();
    if (!conn || virtualKey < VirtualKeyF1 || virtualKey > VirtualKeyF24 || findRegistration(window, id) != s.registrations.end())
        return false;
    // A key this program holds already is held elsewhere for the new window.
    if (std::any_of(s.registrations.begin(), s.registrations.end(),
                    [&](const Registration& r) { return r.virtualKey == virtualKey; }))
        return false;

    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(conn);
    if (!symbols)
        return false;
    // F keys are found by adding their offset from VirtualKeyF1 to keysymF1, so the third F key
    // uses keysymF1 + 2.
    const std::vector<xcb_keycode_t> keycodes = keycodesOf(symbols, keysymF1 + (virtualKey - VirtualKeyF1));
    // Refreshed at each registration; the filter uses it for all registrations.
    s.locks.numLock = numLockMask(conn, symbols);
    xcb_key_symbols_free(symbols);
    if (keycodes.empty())
        return false;

    // Sorted and deduplicated: with numLock 0 the list {0, Lock, 0, Lock} becomes {0, Lock}. Two
    // roots, one keycode and four variants want 8 grabs.
    std::vector<uint16_t> variants{0, s.locks.capsLock, s.locks.numLock, uint16_t(s.locks.capsLock | s.locks.numLock)};
    std::sort(variants.begin(), variants.end());
    variants.erase(std::unique(variants.begin(), variants.end()), variants.end());
    std::vector<KeyGrab> wanted;
    for (xcb_window_t root : roots(conn)) {
        for (xcb_keycode_t keycode : keycodes) {
            for (uint16_t modifiers : variants)
                wanted.push_back({root, keycode, modifiers});
        }
    }
    if (!grabAll(conn, wanted))
        return false;

    s.registrations.push_back({window, id, virtualKey, std::move(wanted)});
    // Installed only on the first registration that succeeds.
    if (!s.filter) {
        s.filter = std::make_unique<KeyFilter>();
        QCoreApplication::instance()->installNativeEventFilter(s.filter.get());
    }
    return true;
}

bool unregisterKey(WindowId window, qint32 id)
{
    State& s = state();
    const auto it = findRegistration(window, id);
    if (it == s.registrations.end())
        return false;
    // Without a connection the grabs are not released, but the registration is still dropped.
    if (xcb_connection_t* conn = x11Connection())
        release(conn, it->grabs);
    s.registrations.erase(it);
    dropFilterWhenIdle();
    return true;
}

// Releases every registration's grabs, then empties the list and drops the filter.
void unregisterAll()
{
    State& s = state();
    if (xcb_connection_t* conn = x11Connection()) {
        for (const Registration& registration : s.registrations)
            release(conn, registration.grabs);
    }
    s.registrations.clear();
    dropFilterWhenIdle();
}
}
