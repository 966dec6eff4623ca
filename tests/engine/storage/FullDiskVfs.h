// A file system that can be filled up: while it lives it is SQLite's default VFS, passing
// everything to the real one, except that every write is refused with SQLITE_FULL while the
// disk is "full", and every file is opened read-only while it is "read-only" (a read-only
// mount). Lets a test walk a store through a full disk, freed space and a restart.
#pragma once

#include <sqlite3.h>

#include <atomic>

namespace engine::test {

class FullDiskVfs {
public:
    FullDiskVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "bp-full-disk";
        vfs_.pNext = nullptr;
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = &Open;
        active_ = this;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FullDiskVfs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
        active_ = nullptr;
    }
    FullDiskVfs(const FullDiskVfs&) = delete;
    FullDiskVfs& operator=(const FullDiskVfs&) = delete;

    void SetFull(bool full) { full_ = full; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    int RefusedWrites() const { return refused_; }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };

    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }
    static const sqlite3_io_methods& Of(sqlite3_file* file) { return *Real(file)->pMethods; }

    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        File* shim = reinterpret_cast<File*>(file);
        shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
        if (active_->readOnly_) {
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        const int result = active_->real_->xOpen(active_->real_, name, shim->real, flags, outFlags);
        shim->base.pMethods = shim->real->pMethods != nullptr ? &kMethods : nullptr;
        return result;
    }

    static int Close(sqlite3_file* f) { return Of(f).xClose(Real(f)); }
    static int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
        return Of(f).xRead(Real(f), data, amount, offset);
    }
    static int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        if (active_->full_) {
            ++active_->refused_;
            return SQLITE_FULL;
        }
        return Of(f).xWrite(Real(f), data, amount, offset);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Of(f).xTruncate(Real(f), size); }
    static int Sync(sqlite3_file* f, int flags) { return Of(f).xSync(Real(f), flags); }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Of(f).xFileSize(Real(f), size); }
    static int Lock(sqlite3_file* f, int level) { return Of(f).xLock(Real(f), level); }
    static int Unlock(sqlite3_file* f, int level) { return Of(f).xUnlock(Real(f), level); }
    static int CheckReservedLock(sqlite3_file* f, int* out) { return Of(f).xCheckReservedLock(Real(f), out); }
    static int FileControl(sqlite3_file* f, int op, void* arg) { return Of(f).xFileControl(Real(f), op, arg); }
    static int SectorSize(sqlite3_file* f) { return Of(f).xSectorSize(Real(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) { return Of(f).xDeviceCharacteristics(Real(f)); }
    static int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return Of(f).xShmMap(Real(f), region, size, extend, out);
    }
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Of(f).xShmLock(Real(f), offset, n, flags); }
    static void ShmBarrier(sqlite3_file* f) { Of(f).xShmBarrier(Real(f)); }
    static int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Of(f).xShmUnmap(Real(f), deleteFlag); }
    static int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
        return Of(f).xFetch(Real(f), offset, amount, out);
    }
    static int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) { return Of(f).xUnfetch(Real(f), offset, page); }

    static constexpr int kMethodsVersion = 3;
    static constexpr sqlite3_io_methods kMethods = {
        kMethodsVersion, &Close, &Read, &Write, &Truncate, &Sync, &FileSize, &Lock, &Unlock,
        &CheckReservedLock, &FileControl, &SectorSize, &DeviceCharacteristics, &ShmMap, &ShmLock,
        &ShmBarrier, &ShmUnmap, &Fetch, &Unfetch};

    static inline FullDiskVfs* active_ = nullptr;
    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    std::atomic<bool> full_ = false;
    std::atomic<bool> readOnly_ = false;
    std::atomic<int> refused_ = 0;
};

}  // namespace engine::test
