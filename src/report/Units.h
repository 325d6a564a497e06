#pragma once
// Report units: positions and sizes are report pixels, 96 per inch, as the
// templates store them; paper sizes and margins are millimetres.

namespace vuzuda::report {

inline constexpr double kPixelsPerInch = 96.0;
inline constexpr double kPixelsPerMm = 3.77953;

inline double mmToPixels(double mm) {
    return mm * kPixelsPerMm;
}
inline double pixelsToMm(double px) {
    return px / kPixelsPerMm;
}

} // namespace vuzuda::report
