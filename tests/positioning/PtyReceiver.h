#pragma once

// A pseudo-terminal standing in for a GPS receiver: the test writes the receiver's bytes into
// the master side, the code under test opens the slave device by its path.

#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace korvtest {

class PtyReceiver {
  public:
    PtyReceiver() {
        if (::openpty(&master_, &slave_, nullptr, nullptr, nullptr) == 0) {
            if (const char* name = ::ttyname(slave_))
                device_ = name;
        }
    }
    ~PtyReceiver() {
        unplug();
        if (slave_ >= 0)
            ::close(slave_);
    }
    PtyReceiver(const PtyReceiver&) = delete;
    PtyReceiver& operator=(const PtyReceiver&) = delete;

    bool ok() const { return master_ >= 0 && !device_.empty(); }
    const std::string& device() const { return device_; }

    // Sends bytes as the receiver would and waits until the terminal has queued them for the
    // reader (the kernel hands pty data over asynchronously). Returns false when they never
    // arrived.
    bool send(const std::string& bytes) {
        const size_t before = queued();
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t written = ::write(master_, bytes.data() + done, bytes.size() - done);
            if (written <= 0)
                return false;
            done += static_cast<size_t>(written);
        }
        return waitQueued(before + bytes.size());
    }

    // The bytes the slave side has waiting (the same queue the code under test reads).
    size_t queued() const {
        int count = 0;
        if (::ioctl(slave_, FIONREAD, &count) != 0 || count < 0)
            return 0;
        return static_cast<size_t>(count);
    }

    bool waitQueued(size_t count) const {
        for (int i = 0; i < 2000; ++i) {
            if (queued() >= count)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // The receiver is pulled out: the master side goes away.
    void unplug() {
        if (master_ >= 0)
            ::close(master_);
        master_ = -1;
    }

  private:
    int master_ = -1;
    int slave_ = -1;
    std::string device_;
};

} // namespace korvtest
