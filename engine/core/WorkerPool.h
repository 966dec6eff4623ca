// WorkerPool: a few threads kept asleep beside the main thread, that share with it a frame's
// pixel work cut into independent pieces (bands of a changed rectangle drawn again or scaled
// into the window). The caller's thread takes pieces too and Run returns once every piece is
// done, so to the caller a run is an ordinary call. A piece must touch nothing another piece
// of the same run touches. On a machine of one core, inside a piece, or while another thread
// runs, the pieces run one after the other on the caller's thread.
#pragma once

#include <functional>

namespace engine {

class WorkerPool {
public:
    // At most this many pieces run at once, the caller's thread included. A whole frame drawn
    // again and scaled into the window (a popup's first frame) takes a third less on eight
    // than on four; each thread keeps scratch bands of its own, so the width stays bounded.
    static constexpr int kMaxWidth = 8;

    // How many pieces run at once: the machine's cores, up to kMaxWidth.
    static int Width();
    // Runs piece(0) .. piece(count - 1) and returns when all have returned. An exception
    // thrown by a piece is thrown again here, once the others are done.
    static void Run(int count, const std::function<void(int)>& piece);
};

}  // namespace engine
