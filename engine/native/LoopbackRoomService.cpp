/*
 * Runs one room of two over a loopback TCP stream. CreateQuickGame becomes the guest if it can
 * connect and the host if not; Poll then accepts, sends the hello, flushes, reads frames and
 * delivers events, in that order. The first frame received is checked as the hello and sets
 * connected_; later ones become messages. Listener calls wait in events_ until the end of Poll, so
 * handlers do not run in the middle of a read. Fail and Drop close the sockets, so code that may
 * have called them checks peerFd_ again before going on.
 */
#include "engine/native/LoopbackRoomService.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/storage/Settings.h"

namespace engine {
namespace {

constexpr std::size_t kLengthBytes = 4;
constexpr std::size_t kMaxIdBytes = 64;

sockaddr_in LoopbackAddress() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(LoopbackRoomService::ConfiguredPort());
    return address;
}

void MakeNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK); }

int ConnectToListener() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    const sockaddr_in address = LoopbackAddress();
    // The socket still blocks here, so zero means connected and not merely in progress.
    // CreateQuickGame makes it non-blocking afterwards.
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

int Listen() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    const int yes = 1;
    // Lets a new host bind the port while old connections on it linger in TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    const sockaddr_in address = LoopbackAddress();
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(fd, 1) != 0) {
        close(fd);
        return -1;
    }
    // Poll calls accept on every turn while hosting, which must return at once when nobody has
    // come.
    MakeNonBlocking(fd);
    return fd;
}

std::vector<std::uint8_t> Hello(const std::string& id, int variant) {
    // Id "ann" and variant 2 give "ann\n2". The receiver splits at the first newline, so an id
    // must not contain one.
    const std::string text = id + "\n" + std::to_string(variant);
    return {text.begin(), text.end()};
}

}  // namespace

std::uint16_t LoopbackRoomService::ConfiguredPort() {
    constexpr int kFirstPort = 1;
    constexpr int kLastPort = 65535;
    // A value that is no integer at all is logged by the settings and read as the default.
    const int port = Settings::GetInt(kPortSetting, kDefaultPort);
    // Checked before the cast, which would wrap silently: 70000 would become port 4464.
    if (port < kFirstPort || port > kLastPort) {
        Log::Warning(std::string("LoopbackRoomService: ") + kPortSetting + " " + std::to_string(port) +
                     " is no port; using " + std::to_string(kDefaultPort));
        return static_cast<std::uint16_t>(kDefaultPort);
    }
    return static_cast<std::uint16_t>(port);
}

LoopbackRoomService::LoopbackRoomService(std::string selfId) : selfId_(std::move(selfId)) {
    // The two ids must differ or the hello is refused; the process id keeps two processes on one
    // machine apart.
    if (selfId_.empty()) selfId_ = "player-" + std::to_string(getpid());
}

LoopbackRoomService::~LoopbackRoomService() { CloseSockets(); }

void LoopbackRoomService::CreateQuickGame(int, int, int variant, RoomListener* listener) {
    // Comes before the connect: a listener still open from an earlier call would otherwise accept
    // this object's own connection.
    CloseSockets();
    events_.clear();
    queuedBytes_ = 0;
    listener_ = listener;
    variant_ = variant;
    peerFd_ = ConnectToListener();
    host_ = peerFd_ < 0;
    if (host_) {
        listenFd_ = Listen();
        if (listenFd_ < 0) {
            Log::Warning("LoopbackRoomService: neither a peer nor a free port on the loopback");
            Fail();
            return;
        }
    } else {
        MakeNonBlocking(peerFd_);
    }
    const float progress = host_ ? 20.0f : 50.0f;
    Queue([progress](RoomListener& l) { l.OnRoomSetupProgress(progress); });
}

void LoopbackRoomService::Fail() {
    CloseSockets();
    Queue([](RoomListener& l) { l.OnRoomConnected(false); });
}

// Ends the connection and resets both buffers and the connection flags. Queued events survive, so
// Drop, Fail and LeaveRoom can still report the end through the next Poll.
void LoopbackRoomService::CloseSockets() {
    // What the socket takes of the last messages still goes out before the close.
    if (peerFd_ >= 0) Flush();
    if (listenFd_ >= 0) close(listenFd_);
    if (peerFd_ >= 0) close(peerFd_);
    listenFd_ = peerFd_ = -1;
    connected_ = helloSent_ = false;
    inbuf_.clear();
    outbuf_.clear();
}

void LoopbackRoomService::LeaveRoom() {
    // Read before CloseSockets clears it. Leaving a game that never connected reports nothing.
    const bool wasConnected = connected_;
    CloseSockets();
    if (wasConnected) Queue([](RoomListener& l) { l.OnLeftRoom(); });
}

// The other side went away.
void LoopbackRoomService::Drop() {
    const bool wasConnected = connected_;
    const std::string peer = peerId_;
    CloseSockets();
    // A lost peer is reported as such only after the room had connected; before that the quick
    // game itself has failed.
    if (wasConnected) Queue([peer](RoomListener& l) { l.OnPeersDisconnected({peer}); });
    else Queue([](RoomListener& l) { l.OnRoomConnected(false); });
}

void LoopbackRoomService::Forget(RoomListener* listener) {
    // A late call from a replaced listener must not silence the current one.
    if (listener_ != listener) return;
    listener_ = nullptr;
    events_.clear();
    queuedBytes_ = 0;
}

std::vector<std::string> LoopbackRoomService::ConnectedParticipants() const {
    if (!connected_) return {};
    // Host first on both sides: with host "a" and guest "b", each process lists a, b.
    return host_ ? std::vector<std::string>{selfId_, peerId_} : std::vector<std::string>{peerId_, selfId_};
}

bool LoopbackRoomService::SendFrame(const std::vector<std::uint8_t>& frame) {
    // False makes the callers drop the connection, so sending a message above the frame limit ends
    // the room.
    if (peerFd_ < 0 || frame.size() > kMaxFrameBytes) return false;
    if (outbuf_.size() + kLengthBytes + frame.size() > kMaxUnsentBytes) {
        Log::Warning("LoopbackRoomService: the peer takes nothing of what is sent; the connection is dropped");
        return false;
    }
    // The length goes in network byte order and does not count its own four bytes: a 300-byte
    // frame is sent as 00 00 01 2C and then the data, 304 bytes in all.
    const std::uint32_t length = htonl(static_cast<std::uint32_t>(frame.size()));
    const auto* lengthBytes = reinterpret_cast<const std::uint8_t*>(&length);
    outbuf_.insert(outbuf_.end(), lengthBytes, lengthBytes + kLengthBytes);
    outbuf_.insert(outbuf_.end(), frame.begin(), frame.end());
    return Flush();
}

// Sends from the front of outbuf_ and erases what was taken: of 1000 waiting bytes, if the socket
// takes 600 and is then full, 400 stay for the next call and the result is still true. On an error
// nothing is erased; the caller's Drop empties the buffer.
bool LoopbackRoomService::Flush() {
    std::size_t sent = 0;
    while (sent < outbuf_.size() && peerFd_ >= 0) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error; the SIGPIPE raised otherwise
        // would by default end the process.
        const ssize_t n = send(peerFd_, outbuf_.data() + sent, outbuf_.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // Full for now: the rest goes out on a later call.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        return false;
    }
    outbuf_.erase(outbuf_.begin(), outbuf_.begin() + static_cast<std::ptrdiff_t>(sent));
    return true;
}

void LoopbackRoomService::SendReliableToAll(const std::vector<std::uint8_t>& data) {
    // Before the peer's hello is accepted, data is discarded without notice, so callers should
    // wait for the room to connect.
    if (connected_ && !SendFrame(data)) Drop();
}

void LoopbackRoomService::Poll() {
    if (listenFd_ >= 0 && peerFd_ < 0) {
        const int fd = accept(listenFd_, nullptr, nullptr);
        if (fd >= 0) {
            MakeNonBlocking(fd);
            peerFd_ = fd;
            // One peer fills the room, so listening stops with the first accepted connection.
            close(listenFd_);
            listenFd_ = -1;
        }
    }
    if (peerFd_ >= 0 && !helloSent_) {
        // Set before the send, because a failed send leads to Drop, which resets the flag for the
        // next game.
        helloSent_ = true;
        if (!SendFrame(Hello(selfId_, variant_))) Drop();
    }
    // Sends what an earlier call had to leave in the buffer, even when the game has nothing new to
    // say.
    if (peerFd_ >= 0 && !Flush()) Drop();
    if (peerFd_ >= 0) ReadFrames();
    DeliverEvents();
}

void LoopbackRoomService::Queue(std::function<void(RoomListener&)> event, std::size_t bytes) {
    events_.push_back({std::move(event), bytes});
    queuedBytes_ += bytes;
}

void LoopbackRoomService::DeliverEvents() {
    while (!events_.empty() && listener_) {
        Event event = std::move(events_.front());
        events_.pop_front();
        // Uncounted before the handler runs: a handler may call Forget or CreateQuickGame, which
        // zero the count, and subtracting afterwards would wrap the unsigned value.
        queuedBytes_ -= event.bytes;
        event.deliver(*listener_);
    }
}

void LoopbackRoomService::ReadFrames() {
    std::uint8_t chunk[4096];
    bool peerGone = false;
    // Bounded, so a peer that never stops sending cannot hold the frame.
    for (std::size_t taken = 0; taken < kMaxReadBytesPerPoll;) {
        // The smaller of the chunk and the remaining allowance, so the limit is met exactly: 256
        // KiB is 64 full chunks of 4096.
        const ssize_t n = recv(peerFd_, chunk, std::min(sizeof chunk, kMaxReadBytesPerPoll - taken), 0);
        if (n > 0) {
            inbuf_.insert(inbuf_.end(), chunk, chunk + n);
            taken += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // Zero means the peer closed its side. EAGAIN only means that nothing more has arrived
        // yet.
        peerGone = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        break;
    }
    // What the peer sent before it closed is still delivered, then the close.
    DeliverFrames();
    if (peerGone && peerFd_ >= 0) Drop();
}

void LoopbackRoomService::DeliverFrames() {
    // Offset of the first byte not yet handled. With a 10-byte frame and 6 bytes of the next one
    // buffered, the first pass moves it to 14; the 6 bytes left hold a length but no full frame,
    // so the loop stops and they are kept for a later read.
    std::size_t at = 0;
    while (peerFd_ >= 0 && inbuf_.size() - at >= kLengthBytes) {
        std::uint32_t length = 0;
        std::memcpy(&length, inbuf_.data() + at, kLengthBytes);
        length = ntohl(length);
        // Checked before the body is awaited, so an absurd length never makes this side buffer
        // toward it.
        if (length > kMaxFrameBytes) {
            Log::Warning("LoopbackRoomService: an oversized frame; the connection is dropped");
            Drop();
            return;
        }
        if (inbuf_.size() - at < kLengthBytes + length) break;
        const auto begin = inbuf_.begin() + static_cast<std::ptrdiff_t>(at + kLengthBytes);
        HandleFrame(std::vector<std::uint8_t>(begin, begin + length));
        at += kLengthBytes + length;
        if (queuedBytes_ > kMaxQueuedBytes) {
            Log::Warning("LoopbackRoomService: the peer sends faster than its messages are taken; the connection is dropped");
            Drop();
            return;
        }
    }
    // If HandleFrame closed the connection, inbuf_ is already empty and the offset no longer fits
    // it.
    if (peerFd_ >= 0) inbuf_.erase(inbuf_.begin(), inbuf_.begin() + static_cast<std::ptrdiff_t>(at));
}

void LoopbackRoomService::HandleFrame(std::vector<std::uint8_t> frame) {
    if (connected_) {
        // Taken before the frame is moved into the event, which leaves its size unreliable. The
        // bytes count toward kMaxQueuedBytes until delivery.
        const std::size_t bytes = frame.size();
        Queue([peer = peerId_, frame = std::move(frame)](RoomListener& l) {
            l.OnRealTimeMessageReceived(true, peer, frame);
        }, bytes);
        return;
    }
    // The first frame is the peer's hello.
    const std::string text(frame.begin(), frame.end());
    const auto newline = text.find('\n');
    const std::string id = newline == std::string::npos ? std::string() : text.substr(0, newline);
    const std::string variant = newline == std::string::npos ? std::string() : text.substr(newline + 1);
    // The variant is compared as text, so for variant 2 only "2" matches, not "02". A missing
    // newline leaves the id empty and is refused here too.
    if (id.empty() || id.size() > kMaxIdBytes || id == selfId_ || variant != std::to_string(variant_)) {
        Log::Warning("LoopbackRoomService: the peer's hello does not match this quick game");
        Fail();
        return;
    }
    peerId_ = id;
    connected_ = true;
    // Both calls share one event, so the listener learns of the peer before the room is reported
    // as connected.
    Queue([peer = peerId_](RoomListener& l) {
        l.OnPeersConnected({peer});
        l.OnRoomConnected(true);
    });
}

}  // namespace engine
