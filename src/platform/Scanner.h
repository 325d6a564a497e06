#pragma once
// Scanning through SANE, which stands in for the TWAIN source manager: the devices found,
// and one page acquired from a device with its own default options into a 24-bit Windows
// bitmap. libsane is opened on the first use, not with the program. One Scanner is one
// session of the library (sane_init … sane_exit), so a session opened later sees the
// configuration as it is then. A scan may run on another thread while cancel() is called
// from this one.

#include <QList>
#include <QString>

#include <atomic>
#include <mutex>

namespace vuzuda::platform {

class Scanner {
public:
    struct Device {
        QString name;        // SANE device name, e.g. "test:0"
        QString description; // vendor, model and kind
    };
    enum class Failure {
        None,
        Library,   // libsane cannot be loaded or started
        Open,      // no device, or the device cannot be opened
        Start,     // the device does not start a scan
        NoImage,   // the scan ended without a whole image
        Cancelled, // cancel() was called
        Write,     // the bitmap cannot be written
    };
    struct Result {
        Failure failure = Failure::None;
        QString text; // Czech, for the operator; empty when nothing is to be told
        bool ok() const { return failure == Failure::None; }
    };

    Scanner();
    ~Scanner(); // a device still open is closed, the session ends
    Scanner(const Scanner&) = delete;
    Scanner& operator=(const Scanner&) = delete;

    // The devices SANE finds (network ones included); failure Library when it cannot start.
    Result devices(QList<Device>* found);
    // Opens device, or the first device found when device is empty.
    Result open(const QString& device);
    bool isOpen() const;
    // One page from the open device into file (24-bit BMP). No image, no file: a file
    // of that name is left alone unless an image replaces it.
    Result acquire(const QString& file);
    void close();
    // Stops a running acquire (from any thread), or the one after the running open; it
    // returns Cancelled.
    void cancel();

    // The text of a SANE status in Czech.
    static QString statusText(int status);

private:
    bool start(Result* failed);

    bool m_started = false;
    mutable std::mutex m_lock; // the handle, between the scanning thread and cancel()
    void* m_handle = nullptr;
    QString m_device;
    std::atomic<bool> m_cancelled{false};
};

} // namespace vuzuda::platform
