#include "platform/Scanner.h"

#include <QImage>
#include <QLibrary>
#include <QSaveFile>
#include <sane/sane.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>
#include <type_traits>
#include <vector>

namespace vuzuda::platform {

namespace {

// libsane is loaded on the first scan, not with the program: its dll backend pulls in
// the USB and network libraries of every backend it lists.
struct Sane {
    decltype(&sane_init) init = nullptr;
    decltype(&sane_exit) exit = nullptr;
    decltype(&sane_get_devices) getDevices = nullptr;
    decltype(&sane_open) open = nullptr;
    decltype(&sane_close) close = nullptr;
    decltype(&sane_get_parameters) getParameters = nullptr;
    decltype(&sane_start) start = nullptr;
    decltype(&sane_read) read = nullptr;
    decltype(&sane_cancel) cancel = nullptr;

    static const Sane* instance() {
        static const Sane loaded = load();
        return loaded.cancel ? &loaded : nullptr;
    }

private:
    static Sane load() {
        QLibrary lib(QStringLiteral("sane"), 1);
        Sane s;
        if (!lib.load())
            return s;
        const auto get = [&lib](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(lib.resolve(name));
            return fn != nullptr;
        };
        const bool all = get(s.init, "sane_init") && get(s.exit, "sane_exit") &&
                         get(s.getDevices, "sane_get_devices") && get(s.open, "sane_open") &&
                         get(s.close, "sane_close") && get(s.getParameters, "sane_get_parameters") &&
                         get(s.start, "sane_start") && get(s.read, "sane_read") &&
                         get(s.cancel, "sane_cancel");
        return all ? s : Sane{};
    }
};

constexpr qsizetype kReaderSettleBytes = 65536; // what a pipe holds
constexpr std::chrono::milliseconds kReaderSettle{100};

Scanner::Result failed(Scanner::Failure f, const QString& text = {}) {
    return {f, text};
}

// One sample of a line as 0..255.
int sample(const uchar* line, int depth, int index) {
    switch (depth) {
    case 1:
        return ((line[index / 8] >> (7 - index % 8)) & 1) ? 255 : 0;
    case 16: {
        quint16 v = 0;
        std::memcpy(&v, line + 2 * index, 2); // machine byte order, as SANE sends it
        return v >> 8;
    }
    default:
        return line[index];
    }
}

// Puts one frame's lines into image (RGB888); a frame of one colour fills its channel only.
bool paintFrame(QImage& image, const SANE_Parameters& p, const QByteArray& data, int lines) {
    const int width = std::min(image.width(), int(p.pixels_per_line));
    lines = std::min(lines, image.height());
    for (int y = 0; y < lines; ++y) {
        const auto* in = reinterpret_cast<const uchar*>(data.constData()) + qsizetype(y) * p.bytes_per_line;
        uchar* out = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            uchar* px = out + 3 * x;
            switch (p.format) {
            case SANE_FRAME_GRAY: {
                int v = sample(in, p.depth, x);
                if (p.depth == 1)
                    v = 255 - v; // a set bit is black
                px[0] = px[1] = px[2] = uchar(v);
                break;
            }
            case SANE_FRAME_RGB:
                for (int c = 0; c < 3; ++c)
                    px[c] = uchar(sample(in, p.depth, 3 * x + c));
                break;
            case SANE_FRAME_RED:
            case SANE_FRAME_GREEN:
            case SANE_FRAME_BLUE:
                px[p.format - SANE_FRAME_RED] = uchar(sample(in, p.depth, x));
                break;
            default:
                return false;
            }
        }
    }
    return true;
}

} // namespace

Scanner::Scanner() = default;

Scanner::~Scanner() {
    close();
    if (m_started)
        Sane::instance()->exit();
}

QString Scanner::statusText(int status) {
    switch (status) {
    case SANE_STATUS_GOOD:
        return QStringLiteral("v pořádku");
    case SANE_STATUS_UNSUPPORTED:
        return QStringLiteral("operace není podporována");
    case SANE_STATUS_CANCELLED:
        return QStringLiteral("zrušeno");
    case SANE_STATUS_DEVICE_BUSY:
        return QStringLiteral("skener je zaneprázdněn");
    case SANE_STATUS_INVAL:
        return QStringLiteral("neplatné nastavení");
    case SANE_STATUS_EOF:
        return QStringLiteral("žádná další data");
    case SANE_STATUS_JAMMED:
        return QStringLiteral("v podavači uvízl papír");
    case SANE_STATUS_NO_DOCS:
        return QStringLiteral("v podavači není předloha");
    case SANE_STATUS_COVER_OPEN:
        return QStringLiteral("kryt skeneru je otevřený");
    case SANE_STATUS_IO_ERROR:
        return QStringLiteral("chyba při komunikaci se skenerem");
    case SANE_STATUS_NO_MEM:
        return QStringLiteral("nedostatek paměti");
    case SANE_STATUS_ACCESS_DENIED:
        return QStringLiteral("přístup ke skeneru odepřen");
    default:
        return QStringLiteral("chyba %1").arg(status);
    }
}

bool Scanner::start(Result* result) {
    const Sane* sane = Sane::instance();
    if (!sane) {
        *result = failed(Failure::Library, QStringLiteral("Nelze načíst knihovnu skenerů SANE (libsane)."));
        return false;
    }
    if (m_started)
        return true;
    // A backend's reader thread writes into a pipe that a cancelled scan has closed; the
    // signal of that write must not end the program.
    // A handler of the program's own stays.
    if (const auto previous = std::signal(SIGPIPE, SIG_IGN); previous != SIG_DFL && previous != SIG_ERR)
        std::signal(SIGPIPE, previous);
    SANE_Int version = 0;
    const SANE_Status status = sane->init(&version, nullptr);
    if (status != SANE_STATUS_GOOD) {
        *result = failed(Failure::Library,
                         QStringLiteral("Knihovnu skenerů SANE nelze spustit: %1.").arg(statusText(status)));
        return false;
    }
    m_started = true;
    return true;
}

Scanner::Result Scanner::devices(QList<Device>* found) {
    found->clear();
    Result r;
    if (!start(&r))
        return r;
    const SANE_Device** list = nullptr;
    const SANE_Status status = Sane::instance()->getDevices(&list, SANE_FALSE);
    if (status != SANE_STATUS_GOOD)
        return failed(Failure::Library,
                      QStringLiteral("Seznam skenerů nelze zjistit: %1.").arg(statusText(status)));
    for (; list && *list; ++list) {
        const SANE_Device* d = *list;
        found->append({QString::fromLocal8Bit(d->name),
                       QStringLiteral("%1 %2 (%3)")
                           .arg(QString::fromLocal8Bit(d->vendor), QString::fromLocal8Bit(d->model),
                                QString::fromLocal8Bit(d->type))});
    }
    return r;
}

Scanner::Result Scanner::open(const QString& device) {
    close();
    // A new attempt; a "storno" from here on (the device list may take seconds) stops it.
    m_cancelled = false;
    Result r;
    if (!start(&r))
        return r;
    QString name = device;
    if (name.isEmpty()) {
        QList<Device> found;
        if (r = devices(&found); !r.ok())
            return r;
        if (found.isEmpty())
            return failed(Failure::Open, QStringLiteral("Není připojen žádný skener."));
        name = found.first().name;
    }
    SANE_Handle handle = nullptr;
    const SANE_Status status = Sane::instance()->open(name.toLocal8Bit().constData(), &handle);
    if (status != SANE_STATUS_GOOD || !handle)
        return failed(Failure::Open,
                      QStringLiteral("Nelze otevřít výchozí skener „%1“: %2.").arg(name, statusText(status)));
    std::lock_guard guard(m_lock);
    m_handle = handle;
    m_device = name;
    return r;
}

bool Scanner::isOpen() const {
    std::lock_guard guard(m_lock);
    return m_handle != nullptr;
}

void Scanner::close() {
    std::lock_guard guard(m_lock);
    if (!m_handle)
        return;
    Sane::instance()->close(m_handle);
    m_handle = nullptr;
}

void Scanner::cancel() {
    m_cancelled = true;
    std::lock_guard guard(m_lock);
    if (m_handle)
        Sane::instance()->cancel(m_handle);
}

Scanner::Result Scanner::acquire(const QString& file) {
    const Sane* sane = Sane::instance();
    SANE_Handle handle = nullptr;
    {
        std::lock_guard guard(m_lock);
        handle = m_handle;
    }
    if (!sane || !handle)
        return failed(Failure::Open, QStringLiteral("Skener není otevřen."));
    if (m_cancelled)
        return failed(Failure::Cancelled);
    // Whatever happens, the device ends its scan before the next one.
    struct EndScan {
        const Sane* sane;
        SANE_Handle h;
        ~EndScan() { sane->cancel(h); }
    } endScan{sane, handle};

    QImage image;
    std::vector<SANE_Byte> buffer(64 * 1024);
    for (bool first = true;; first = false) {
        SANE_Status status = sane->start(handle);
        if (m_cancelled || status == SANE_STATUS_CANCELLED)
            return failed(Failure::Cancelled);
        if (status != SANE_STATUS_GOOD)
            return first ? failed(Failure::Start, QStringLiteral("Skener „%1“ nelze spustit: %2.")
                                                      .arg(m_device, statusText(status)))
                         : failed(Failure::NoImage, statusText(status));
        SANE_Parameters p{};
        if (sane->getParameters(handle, &p) != SANE_STATUS_GOOD || p.bytes_per_line <= 0 ||
            p.pixels_per_line <= 0)
            return failed(Failure::NoImage);
        QByteArray data;
        const qsizetype expected = p.lines > 0 ? qsizetype(p.lines) * p.bytes_per_line : -1;
        if (expected > 0)
            data.reserve(expected);
        bool settled = false;
        for (;;) {
            // Backends built on SANE's reader threads (the test backend among them) end the
            // reader with an asynchronous cancel when the last bytes are read or the scan is
            // cancelled; caught inside malloc it leaves the heap locked. A moment before the
            // last read lets the reader, which has written everything, end by itself.
            if (!settled && expected > 0 && expected - data.size() <= kReaderSettleBytes) {
                settled = true;
                std::this_thread::sleep_for(kReaderSettle);
            }
            SANE_Int length = 0;
            status = sane->read(handle, buffer.data(), SANE_Int(buffer.size()), &length);
            // A cancelled device may end its data as if the page were over.
            if (m_cancelled || status == SANE_STATUS_CANCELLED)
                return failed(Failure::Cancelled);
            if (status == SANE_STATUS_EOF)
                break;
            if (status != SANE_STATUS_GOOD) {
                // The reader may still be starting (allocating) when the device fails at once.
                std::this_thread::sleep_for(kReaderSettle);
                return failed(Failure::NoImage, statusText(status));
            }
            data.append(reinterpret_cast<const char*>(buffer.data()), length);
        }
        // A hand scanner tells its lines only by the data it sends.
        int lines = int(data.size() / p.bytes_per_line);
        if (p.lines > 0)
            lines = std::min(lines, int(p.lines));
        if (lines <= 0)
            return failed(Failure::NoImage);
        if (first) {
            image = QImage(p.pixels_per_line, lines, QImage::Format_RGB888);
            image.fill(Qt::black);
        }
        if (!paintFrame(image, p, data, lines))
            return failed(Failure::NoImage, QStringLiteral("nepodporovaný formát dat skeneru"));
        if (p.last_frame)
            break;
    }
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || !image.save(&out, "BMP") || !out.commit())
        return failed(Failure::Write, QStringLiteral("Nelze uložit obrázek %1").arg(file));
    return {};
}

} // namespace vuzuda::platform
