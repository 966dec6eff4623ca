// LookBuilds: the looks a frame lacks, built together once the frame is recorded and before it
// is replayed. The first frame of a new screen lacks many (a popup's panel, its buttons), and
// built one after the other as its renderers are recorded they cost that frame milliseconds.
// While the render pipeline has a batch open, a context that records gets a look of the right
// size at once and queues what paints it; Close paints them all, the largest first and cut
// into bands of rows, on the worker pool. A queued paint must own what it reads, the sprite images aside: those live
// through the frame.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/render/Image.h"
#include "engine/render/PixelRect.h"
#include "engine/render/SpanImage.h"

namespace engine {

class LookBuilds {
public:
    // Starts a frame's batch (building any look left queued by a batch that did not close).
    static void Open();
    static bool IsOpen();
    // Paints the given band of rows (the whole width) of a clear image, touching no other row:
    // the bands of one look may be painted at once on several threads.
    using Painter = std::function<void(Image&, const PixelRect& rows)>;

    // A look of width x height that shows what paint draws into a clear image of that size,
    // once the batch is built.
    static std::shared_ptr<const SpanImage> Later(int width, int height, Painter paint);
    // Builds every queued look now, the batch staying open (a look queued is needed at once).
    static void Build();
    // Builds every queued look and ends the batch.
    static void Close();
    // Looks queued and not yet built.
    static std::size_t queued();
};

}  // namespace engine
