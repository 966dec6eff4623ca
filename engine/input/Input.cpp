/*
 * Queues pointer, wheel and key events and once per frame replays them in order onto a single
 * state that the query functions read. Window events pass through FromWindow into the same Feed
 * calls that sources and other callers use, while typed text goes straight to the focused
 * InputField. ProcessFrame clears the one-frame flags, gathers, applies, and then lets
 * PointerDispatcher send drags, so queries made later in the frame see that frame's result.
 * DrivePointer bypasses the queue and writes the state at once, until a queued pointer event takes
 * the pointer back.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/input/InputField.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/input/ScrollableArea.h"
#include "engine/input/TriggerContacts.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"

namespace engine {

namespace {

struct Event {
    enum class Kind { Down, Move, Up, Wheel, KeyDown, KeyUp };
    Kind kind;
    Vec2 position;
    int key = 0;
    float notches = 0;
};

struct InputState {
    std::vector<Event> pending;
    Vec2 position;
    // Position when the current Input phase began; pointerDelta measures from here, so several
    // moves in one frame add up to one delta.
    Vec2 frameStart;
    bool held = false;
    // The device's own hold, kept while a driver steers the pointer, so that the device's next
    // event carries on from where the device left off.
    bool deviceHeld = false;
    bool driven = false;
    bool pressed = false;
    bool released = false;
    std::set<int> keys;
    std::set<int> keysDown;
    std::set<int> keysUp;
    bool back = false;
    bool multiTouch = true;
};

InputState state;
bool hookInstalled = false;

bool IsBackKey(int key) { return key == Input::kKeyEscape || key == Input::kKeyAndroidBack; }

// SDL gives window (logical) pixel coordinates from the top; screen points count from the
// bottom, at pixel centres.
Vec2 ToScreen(int x, int y) {
    // With a height of 720, row 0 becomes 719.5 and row 719 becomes 0.5.
    return {static_cast<float>(x) + 0.5f, static_cast<float>(Screen::height()) - (static_cast<float>(y) + 0.5f)};
}

void FromWindow(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) Input::FeedPointerDown(ToScreen(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) Input::FeedPointerUp(ToScreen(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION: Input::FeedPointerMove(ToScreen(e.motion.x, e.motion.y)); break;
        case SDL_MOUSEWHEEL: {
            // SDL counts away from the user as positive unless the system flips it.
            const float notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
            Input::FeedWheel(ToScreen(e.wheel.mouseX, e.wheel.mouseY), notches);
            break;
        }
        case SDL_KEYDOWN:
            // A held backspace repeats in a text field.
            InputField::KeyIntoFocused(e.key.keysym.sym);
            // Repeats stop here, so a held key is queued once; the text field above still receives
            // each repeat.
            if (!e.key.repeat) Input::FeedKeyDown(e.key.keysym.sym);
            break;
        // Text skips the queue, so it reaches the field focused before this frame's queued presses
        // are applied.
        case SDL_TEXTINPUT: InputField::TypeIntoFocused(e.text.text); break;
        case SDL_KEYUP: Input::FeedKeyUp(e.key.keysym.sym); break;
        default: break;
    }
}

// The wheel leaves a driver's steering alone: it presses nothing.
bool IsPointerEvent(Event::Kind kind) {
    return kind != Event::Kind::KeyDown && kind != Event::Kind::KeyUp && kind != Event::Kind::Wheel;
}

// A device pointer event ends the driver's steering: the pointer is the device's again.
void TakeBackFromDriver() {
    if (!state.driven) return;
    state.driven = false;
    // If a driver pressed and never released while the device was idle, held falls back to false
    // here, and the device's next move is then a plain move without a dispatch.
    state.held = state.deviceHeld;
}

void Apply(const Event& e) {
    if (IsPointerEvent(e.kind)) TakeBackFromDriver();
    switch (e.kind) {
        case Event::Kind::Down:
            // A second press while held is ignored, so each dispatched press is matched by at most
            // one release.
            if (state.held) break;
            state.position = e.position;
            state.held = state.deviceHeld = true;
            // The state is written before the dispatch, so a handler that queries Input during the
            // call already sees the press.
            state.pressed = true;
            PointerDispatcher::PointerDown(e.position);
            break;
        case Event::Kind::Move:
            state.position = e.position;
            if (state.held) PointerDispatcher::PointerMove(e.position);
            break;
        case Event::Kind::Up:
            // A release without a hold is dropped and leaves even the position unchanged.
            if (!state.held) break;
            state.position = e.position;
            state.held = state.deviceHeld = false;
            state.released = true;
            PointerDispatcher::PointerUp(e.position);
            break;
        case Event::Kind::Wheel:
            ScrollableArea::ScrollAt(e.position, e.notches);
            break;
        case Event::Kind::KeyDown:
            // Only a key that was not already down counts as newly pressed. A key pressed and
            // released within one frame ends up in keysDown and keysUp but not in keys.
            if (state.keys.insert(e.key).second) state.keysDown.insert(e.key);
            break;
        case Event::Kind::KeyUp:
            state.keys.erase(e.key);
            state.keysUp.insert(e.key);
            if (IsBackKey(e.key)) state.back = true;
            break;
    }
}

// Never destroyed: sources are static objects that may outlive any order of exit.
std::vector<InputSource*>& Sources() {
    static auto* sources = new std::vector<InputSource*>();
    return *sources;
}

}  // namespace

void Input::AddSource(InputSource& source) {
    std::vector<InputSource*>& sources = Sources();
    if (std::find(sources.begin(), sources.end(), &source) == sources.end()) sources.push_back(&source);
}

void Input::Install() {
    if (hookInstalled) return;
    hookInstalled = true;
    FrameLoop::AddHook(FramePhase::Input, [] { Input::ProcessFrame(); });
    TriggerContacts::Install();
}

void Input::ProcessFrame() {
    state.pressed = false;
    state.released = false;
    state.keysDown.clear();
    state.keysUp.clear();
    state.back = false;
    // Taken before any event is applied; later it would swallow this frame's movement.
    state.frameStart = state.position;
    Window::PollEvents(FromWindow);
    for (InputSource* source : Sources()) source->FeedDueEvents();
    // The queue is emptied before the replay, so events that a handler feeds while it runs wait
    // for the next Input phase instead of growing the list being walked.
    const std::vector<Event> events = std::move(state.pending);
    state.pending.clear();
    for (const Event& e : events) Apply(e);
    // A driven hold is not the dispatcher's press: the driver delivers its own drags.
    PointerDispatcher::EndOfInputFrame(state.held && !state.driven && !state.pressed);
}

Vec2 Input::pointerPosition() { return state.position; }
Vec2 Input::pointerDelta() { return state.position - state.frameStart; }
bool Input::pointerHeld() { return state.held; }
bool Input::pointerPressedThisFrame() { return state.pressed; }
bool Input::pointerReleasedThisFrame() { return state.released; }
// The flags matter for a tap that starts and ends within one frame: held is already false again,
// yet the count is still 1.
int Input::touchCount() { return state.held || state.pressed || state.released ? 1 : 0; }

bool Input::GetKey(int keyCode) { return state.keys.contains(keyCode); }
bool Input::GetKeyDown(int keyCode) { return state.keysDown.contains(keyCode); }
bool Input::GetKeyUp(int keyCode) { return state.keysUp.contains(keyCode); }
bool Input::AnyHeld() { return state.held || !state.keys.empty(); }
bool Input::BackReleased() { return state.back; }

bool Input::multiTouchEnabled() { return state.multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { state.multiTouch = enabled; }

void Input::FeedPointerDown(Vec2 screen) { state.pending.push_back({Event::Kind::Down, screen}); }
void Input::FeedPointerMove(Vec2 screen) { state.pending.push_back({Event::Kind::Move, screen}); }
void Input::FeedPointerUp(Vec2 screen) { state.pending.push_back({Event::Kind::Up, screen}); }
void Input::FeedWheel(Vec2 screen, float notches) {
    Event e{Event::Kind::Wheel, screen};
    e.notches = notches;
    state.pending.push_back(e);
}
void Input::FeedKeyDown(int keyCode) { state.pending.push_back({Event::Kind::KeyDown, {}, keyCode}); }
void Input::FeedKeyUp(int keyCode) { state.pending.push_back({Event::Kind::KeyUp, {}, keyCode}); }

void Input::DrivePointer(Vec2 screen, DrivenPhase phase) {
    // deviceHeld stays untouched, since TakeBackFromDriver restores the hold from it.
    state.driven = true;
    state.position = screen;
    switch (phase) {
        case DrivenPhase::Down:
            state.held = true;
            state.pressed = true;
            break;
        case DrivenPhase::Move: break;
        case DrivenPhase::Up:
            state.held = false;
            state.released = true;
            break;
    }
}

void Input::Reset() {
    // Also drops the driver's steering and sets multi-touch back to true. The frame hook and the
    // list of sources stay, so Install need not run again.
    state = InputState{};
    PointerDispatcher::Reset();
    for (InputSource* source : Sources()) source->Clear();
    TriggerContacts::Reset();
}

}  // namespace engine
