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

    // The cores this process may run on (its affinity), not the machine's: a game held to two
    // cores that ran a worker for each of eight would spend its frames switching between them.
    static int UsableCores();
    // How many pieces run at once: the usable cores, up to kMaxWidth, fixed at the first call.
    static int Width();
    // Runs piece(0) .. piece(count - 1) and returns when all have returned. An exception
    // thrown by a piece is thrown again here, once the others are done.
    static void Run(int count, const std::function<void(int)>& piece);
};

}  // namespace engine
