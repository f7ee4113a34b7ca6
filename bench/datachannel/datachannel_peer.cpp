// The unit's side of the data channel benchmark, in a process of its own so that it does not share the
// receiver's event loop:
//   datachannel_peer udp <from address> <to address> <to port> <datagrams per second> <seconds>
//     sends alive indications from <from address> at the given rate;
//   datachannel_peer tcp <address> <port> <seconds>
//     listens, accepts one control connection, writes framed alive indications as fast as the
//     connection takes them, then closes.
// Both print "sent <count> <seconds>" at the end (datagrams or bytes). Loopback addresses only.
#include "communication/SerialPacketFraming.h"
#include "communication/general/AliveMessage.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Alive indications with the running numbers 0 to 255, as the unit sends them.
std::vector<std::vector<uint8_t>> aliveIndications() {
    std::vector<std::vector<uint8_t>> messages;
    for (int number = 0; number < 256; ++number) {
        communication::general::AliveMessage indication;
        indication.setupCommonHeader(1, communication::INDICATION, 0, 0);
        indication.getData().setTransactionNumber(uint8_t(number));
        messages.push_back(indication.encode());
    }
    return messages;
}

bool loopbackAddress(const char* text, sockaddr_in* address, uint16_t port) {
    std::memset(address, 0, sizeof *address);
    address->sin_family = AF_INET;
    address->sin_port = htons(port);
    if (inet_pton(AF_INET, text, &address->sin_addr) != 1)
        return false;
    return (ntohl(address->sin_addr.s_addr) >> 24) == 127;
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

int sendDatagrams(const char* from, const char* to, int port, long rate, double seconds) {
    sockaddr_in source;
    sockaddr_in target;
    if (!loopbackAddress(from, &source, 0) || !loopbackAddress(to, &target, uint16_t(port))) {
        std::fprintf(stderr, "loopback addresses only\n");
        return 2;
    }
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
        connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0) {
        std::perror("udp socket");
        return 1;
    }
    const std::vector<std::vector<uint8_t>> messages = aliveIndications();
    constexpr int kBatch = 64;
    std::vector<iovec> vectors(messages.size());
    for (size_t i = 0; i < messages.size(); ++i)
        vectors[i] = iovec{const_cast<uint8_t*>(messages[i].data()), messages[i].size()};
    std::vector<mmsghdr> batch(kBatch);

    const Clock::time_point start = Clock::now();
    long sent = 0;
    for (double elapsed = 0; elapsed < seconds; elapsed = secondsSince(start)) {
        const long due = long(double(rate) * elapsed);
        while (sent < due) {
            const int count = int(std::min<long>(kBatch, due - sent));
            for (int i = 0; i < count; ++i) {
                std::memset(&batch[size_t(i)], 0, sizeof(mmsghdr));
                batch[size_t(i)].msg_hdr.msg_iov = &vectors[size_t((sent + i) % 256)];
                batch[size_t(i)].msg_hdr.msg_iovlen = 1;
            }
            const int done = sendmmsg(fd, batch.data(), unsigned(count), 0);
            // An ICMP error from an earlier datagram is reported once; the datagram itself was not sent.
            if (done < 0)
                continue;
            sent += done;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::printf("sent %ld %.3f\n", sent, secondsSince(start));
    close(fd);
    return 0;
}

int floodStream(const char* address, int port, double seconds) {
    sockaddr_in local;
    if (!loopbackAddress(address, &local, uint16_t(port))) {
        std::fprintf(stderr, "loopback addresses only\n");
        return 2;
    }
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        listen(listener, 1) != 0) {
        std::perror("tcp listener");
        return 1;
    }
    std::printf("listening\n");
    std::fflush(stdout);
    pollfd waiting{listener, POLLIN, 0};
    if (poll(&waiting, 1, 10000) != 1) {
        std::fprintf(stderr, "no connection\n");
        return 1;
    }
    const int fd = accept(listener, nullptr, nullptr);
    close(listener);

    std::vector<uint8_t> stream;
    const communication::SerialPacketFraming framing;
    for (int number = 0; number < 256; ++number) {
        communication::general::AliveMessage indication;
        indication.setupCommonHeader(1, communication::INDICATION, 0, 0);
        indication.getData().setTransactionNumber(uint8_t(number));
        const std::vector<uint8_t> frame = framing.prepareSendMessage(indication);
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    while (stream.size() < (size_t(1) << 20))
        stream.insert(stream.end(), stream.begin(), stream.end());

    const Clock::time_point start = Clock::now();
    long long sent = 0;
    while (secondsSince(start) < seconds) {
        const ssize_t written = send(fd, stream.data(), stream.size(), MSG_NOSIGNAL);
        if (written <= 0)
            break;
        sent += written;
    }
    std::printf("sent %lld %.3f\n", sent, secondsSince(start));
    close(fd);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "udp" && argc == 7)
        return sendDatagrams(argv[2], argv[3], std::atoi(argv[4]), std::atol(argv[5]), std::atof(argv[6]));
    if (mode == "tcp" && argc == 5)
        return floodStream(argv[2], std::atoi(argv[3]), std::atof(argv[4]));
    std::fprintf(stderr, "usage: %s udp FROM TO PORT RATE SECONDS | tcp ADDRESS PORT SECONDS\n", argv[0]);
    return 2;
}
