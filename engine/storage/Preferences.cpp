/*
 * Forwards key-value reads and writes to one shared store that can be swapped at run time, and
 * commits what changed. Each call copies the store's shared_ptr under a mutex and works on it
 * after unlocking, so a swap cannot destroy a store still in use. Writers change the store first
 * and then raise an atomic change count. The end-of-frame hook compares that count with the last
 * one it committed. A new store gets its failure listener and is asked for its open notice before
 * it becomes current, and the replaced one is committed after it has left the slot.
 */
#include "engine/storage/Preferences.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/UserDirs.h"

namespace engine {

namespace {

// The mutex guards all three pointers. The listeners are shared so that a caller can copy one
// under the lock and run it after unlocking, even if another replaces it meanwhile.
struct CurrentStore {
    std::mutex mutex;
    std::shared_ptr<PreferenceStore> store;
    std::shared_ptr<const std::function<void()>> saveFailureListener;
    std::shared_ptr<const std::function<void(const std::string&)>> openNoticeListener;
};

CurrentStore& State() {
    static CurrentStore state;
    return state;
}

std::atomic<std::uint64_t> changeCount{0};

// The change count at the frame hook's last full commit (frame thread only): a frame that
// changed nothing touches no store.
std::uint64_t committedAtChange = 0;

// Every store tells the facade's listener of the moment, whichever was set last.
void Listen(PreferenceStore& store) {
    // The lambda captures no listener but looks it up when a write fails, so one set after the
    // store was opened is still called.
    store.SetWriteFailureListener([] {
        std::shared_ptr<const std::function<void()>> listener;
        {
            std::lock_guard lock(State().mutex);
            listener = State().saveFailureListener;
        }
        // The pointer is null until a listener is set, and the function inside is empty if an
        // empty one was passed. The call runs unlocked because the mutex is not recursive and the
        // listener may use Preferences.
        if (listener && *listener) {
            (*listener)();
        }
    });
}

void TellOpenNotice(PreferenceStore& store) {
    std::shared_ptr<const std::function<void(const std::string&)>> listener;
    {
        std::lock_guard lock(State().mutex);
        listener = State().openNoticeListener;
    }
    // With nobody listening the store is not asked for its notice, so SetOpenNoticeListener can
    // still fetch it later.
    if (!listener || !*listener) {
        return;
    }
    if (const std::optional<std::string> notice = store.TakeOpenNotice()) {
        (*listener)(*notice);
    }
}

}  // namespace

std::optional<std::filesystem::path> Preferences::DefaultPath() {
    const auto folder = UserDirs::AppDataDir();
    if (!folder) {
        return std::nullopt;
    }
    return *folder / kDefaultFileName;
}

void Preferences::Open(const std::filesystem::path& file) {
    Install(PreferenceStore::Open(file));
}

void Preferences::OpenDefault() {
    if (const auto file = DefaultPath()) {
        Open(*file);
        return;
    }
    Log::Error("Preferences: no home folder is known; running on an in-memory store, nothing will be saved");
    OpenInMemory();
}

void Preferences::OpenInMemory() {
    Install(PreferenceStore::OpenInMemory());
}

void Preferences::Close() {
    std::shared_ptr<PreferenceStore> old;
    {
        std::lock_guard lock(State().mutex);
        // Only the swap happens under the lock; the commit below runs outside it, so other threads
        // need not wait for it. The next access through Current then starts an in-memory store.
        old = std::exchange(State().store, nullptr);
    }
    NoteChange();
    if (old) {
        old->Commit();
    }
}

void Preferences::Install(std::shared_ptr<PreferenceStore> store) {
    InstallFrameHook();
    // Attached before the store becomes current, so writes made through the facade already have a
    // listener behind them.
    Listen(*store);
    // Runs before the swap: a notice listener that reads preferences here does not see the new
    // store yet.
    TellOpenNotice(*store);
    std::shared_ptr<PreferenceStore> old;
    {
        std::lock_guard lock(State().mutex);
        old = std::exchange(State().store, std::move(store));
    }
    // Raised after the swap, so that whoever sees the new number also finds the new store.
    NoteChange();
    if (old) {
        old->Commit();
    }
}

// Never returns null: with no store open it creates one in memory.
std::shared_ptr<PreferenceStore> Preferences::Current() {
    {
        std::lock_guard lock(State().mutex);
        if (State().store) {
            return State().store;
        }
    }
    Log::Warning("Preferences: used before a store was opened; running on an in-memory store");
    InstallFrameHook();
    std::shared_ptr<PreferenceStore> fresh = PreferenceStore::OpenInMemory();
    Listen(*fresh);
    std::lock_guard lock(State().mutex);
    // Checked again because the lock was released while the fresh store was built. If another
    // thread installed one meanwhile, that one stays and the fresh one is dropped.
    if (!State().store) {
        State().store = std::move(fresh);
    }
    return State().store;
}

void Preferences::InstallFrameHook() {
    static std::once_flag installed;
    // However many stores are opened, the hook is added once. It commits whichever store is
    // current at that moment, so a swap needs no new hook.
    std::call_once(installed,
                   [] { FrameLoop::AddHook(FramePhase::EndOfFrame, [] { Preferences::SaveAtFrameEnd(); }); });
}

// Counted before the commit, so that a change made meanwhile is still seen as new next frame.
void Preferences::SaveAtFrameEnd() {
    const std::uint64_t change = ChangeCount();
    if (change == committedAtChange) {
        return;
    }
    // A failed commit leaves the old number in place, so the next frame tries again. If 7 was read
    // above and another thread raises the count to 8 during the commit, 7 is recorded and the next
    // frame commits once more.
    if (CommitCurrent()) {
        committedAtChange = change;
    }
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
    return Current()->GetInt(key, defaultValue);
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    return Current()->GetFloat(key, defaultValue);
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    return Current()->GetString(key, defaultValue);
}

// The count rises even if the value equals the stored one; nothing here compares them.
void Preferences::SetInt(std::string_view key, int value) {
    Current()->SetInt(key, value);
    NoteChange();
}

void Preferences::SetFloat(std::string_view key, float value) {
    Current()->SetFloat(key, value);
    NoteChange();
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Current()->SetString(key, value);
    NoteChange();
}

bool Preferences::HasKey(std::string_view key) {
    return Current()->HasKey(key);
}

void Preferences::DeleteKey(std::string_view key) {
    Current()->DeleteKey(key);
    NoteChange();
}

void Preferences::DeleteAll() {
    Current()->DeleteAll();
    NoteChange();
}

// Leaves committedAtChange alone, since only the frame thread may touch it, so the end of the
// frame may commit once more.
void Preferences::Save() {
    CommitCurrent();
}

// True when everything reached the store's file, or there is no store to write.
bool Preferences::CommitCurrent() {
    std::shared_ptr<PreferenceStore> store;
    {
        std::lock_guard lock(State().mutex);
        // Does not go through Current, so saving with nothing open creates no store and counts as
        // success.
        store = State().store;
    }
    return !store || store->Commit();
}

std::uint64_t Preferences::ChangeCount() {
    // Pairs with the release in NoteChange: a thread that sees a number also sees the store
    // changes made before it was raised.
    return changeCount.load(std::memory_order_acquire);
}

// After the change is in the store, so that a reader who sees the old count read the value
// before it (and sees the new count next time).
void Preferences::NoteChange() {
    changeCount.fetch_add(1, std::memory_order_release);
}

bool Preferences::IsFileBacked() {
    // Goes through Current, so even this question starts the in-memory store when none is open.
    return Current()->IsFileBacked();
}

void Preferences::SetSaveFailureListener(std::function<void()> listener) {
    auto shared = std::make_shared<const std::function<void()>>(std::move(listener));
    std::lock_guard lock(State().mutex);
    State().saveFailureListener = std::move(shared);
}

void Preferences::SetOpenNoticeListener(std::function<void(const std::string&)> listener) {
    auto shared = std::make_shared<const std::function<void(const std::string&)>>(std::move(listener));
    std::shared_ptr<PreferenceStore> store;
    {
        std::lock_guard lock(State().mutex);
        State().openNoticeListener = std::move(shared);
        store = State().store;
    }
    // A store that is already open delivers its notice now. This must wait until the lock is
    // released, because TellOpenNotice takes the same mutex.
    if (store) {
        TellOpenNotice(*store);
    }
}

std::string Preferences::UnreadableKeyOf(std::string_view key) {
    return PreferenceStore::UnreadableKeyOf(key);
}

int Preferences::GetIntKeepingOther(std::string_view key, int defaultValue) {
    return FindIntKeepingOther(key).value_or(defaultValue);
}

// An integer is returned as it is, a text is set aside, and whatever remains is turned into text
// and set aside. With the text "12" under "level", the result is none and "12" is copied to
// "level_unreadable"; it is not parsed as a number.
std::optional<int> Preferences::FindIntKeepingOther(std::string_view key) {
    const std::optional<PreferenceValue> value = Current()->Find(key);
    if (!value) {
        return std::nullopt;
    }
    if (const int* number = std::get_if<int>(&*value)) {
        return *number;
    }
    if (const std::string* text = std::get_if<std::string>(&*value)) {
        KeepUnreadable(key, *text, "a text where an integer belongs");
        return std::nullopt;
    }
    KeepUnreadable(key, PreferenceStore::TextOf(*value), "a number that is no integer in range");
    return std::nullopt;
}

std::optional<std::string> Preferences::FindStringKeepingOther(std::string_view key) {
    std::optional<PreferenceValue> value = Current()->Find(key);
    if (!value) {
        return std::nullopt;
    }
    if (std::string* text = std::get_if<std::string>(&*value)) {
        // The text is moved out of the local copy; the store keeps its own.
        return std::move(*text);
    }
    KeepUnreadable(key, PreferenceStore::TextOf(*value), "a number where a text belongs");
    return std::nullopt;
}

void Preferences::KeepUnreadable(std::string_view key, std::string_view text, std::string_view why) {
    const std::string aside = UnreadableKeyOf(key);
    Log::Error("Preferences: the value stored under '" + std::string(key) + "' cannot be read (" +
               std::string(why) + "); it is kept under '" + aside + "' and defaults are used");
    // Only the copy is written and the original key stays as it was, so each further read of it
    // logs and saves again.
    SetString(aside, text);
    // Commits before the caller gets control back and can overwrite the original key.
    Save();
}

}  // namespace engine
