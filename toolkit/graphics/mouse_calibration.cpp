// Mouse calibration: four affine fits from five raw and screen points, whose
// average maps every raw position the cursor code reads.
//
// The arithmetic is 64-bit throughout; coordinates are limited so that no
// intermediate product can overflow, and a fit whose coefficients do not fit
// their 32 bits is refused rather than wrapped.
#include <cstdint>
#include <mutex>

#include "ial.h"

std::atomic<MouseCalibrationHook> g_MouseCalibrationHook{nullptr};

namespace {

// |coordinate| <= 2^20 - 1 keeps every product of differences below 2^43,
// shifted below 2^53.
constexpr int64_t kMaxCoordinate = (1 << 20) - 1;

std::mutex g_CalibrationMutex;
MouseCalibrationFit g_CalibrationFits[4];

bool FitsInt32(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

// C++ integer division truncates toward zero, as the fits expect.
bool FitCalibrationTriangle(const int64_t r[6], const int64_t s[6], MouseCalibrationFit* fit) {
    int64_t dx12 = r[0] - r[2], dx23 = r[2] - r[4];
    int64_t dy12 = r[1] - r[3], dy23 = r[3] - r[5];
    int64_t du12 = s[0] - s[2], du23 = s[2] - s[4];
    int64_t dw12 = s[1] - s[3], dw23 = s[3] - s[5];
    int64_t det = dx12 * dy23 - dx23 * dy12;
    if (det == 0) return false;  // collinear
    int64_t xa = ((du12 * dy23 - du23 * dy12) * 1024) / det;
    int64_t xb = ((du12 * dx23 - du23 * dx12) * 1024) / -det;
    int64_t ya = ((dw12 * dy23 - dw23 * dy12) * 1024) / det;
    int64_t yb = ((dw12 * dx23 - dw23 * dx12) * 1024) / -det;
    if (!FitsInt32(xa) || !FitsInt32(xb) || !FitsInt32(ya) || !FitsInt32(yb)) return false;
    int64_t xc = s[0] * 1024 - xa * r[0] - xb * r[1];
    int64_t yc = s[1] * 1024 - ya * r[0] - yb * r[1];
    if (!FitsInt32(xc) || !FitsInt32(yc)) return false;
    *fit = MouseCalibrationFit{int32_t(xa), int32_t(xb), int32_t(xc),
                               int32_t(ya), int32_t(yb), int32_t(yc)};
    return true;
}

int64_t Clamp(int64_t v, int64_t lo, int64_t hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

int SetMouseCalibrationParameters(const int* raw, const int* screen) {
    if (!raw || !screen) return 0;
    for (int i = 0; i < 10; i++) {
        if (raw[i] < -kMaxCoordinate || raw[i] > kMaxCoordinate || screen[i] < -kMaxCoordinate ||
            screen[i] > kMaxCoordinate)
            return 0;
    }
    // Triangles around the middle point 4; the first point of each anchors
    // the constant terms.
    static const int kTriangles[4][3] = {{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {0, 3, 4}};
    MouseCalibrationFit fits[4];
    for (int t = 0; t < 4; t++) {
        int64_t r[6], s[6];
        for (int k = 0; k < 3; k++) {
            int p = kTriangles[t][k];
            r[2 * k] = raw[2 * p];
            r[2 * k + 1] = raw[2 * p + 1];
            s[2 * k] = screen[2 * p];
            s[2 * k + 1] = screen[2 * p + 1];
        }
        // All four or none: a half-replaced set would mix two calibrations.
        if (!FitCalibrationTriangle(r, s, &fits[t])) return 0;
    }
    {
        std::lock_guard<std::mutex> lock(g_CalibrationMutex);
        for (int t = 0; t < 4; t++) g_CalibrationFits[t] = fits[t];
    }
    g_MouseCalibrationHook.store(ApplyMouseCalibration);
    return 1;
}

void ApplyMouseCalibration(int* x, int* y) {
    // Raw positions beyond the calibrated range are held at its edge, so
    // the sums stay within 64 bits.
    int64_t rx = Clamp(*x, -kMaxCoordinate, kMaxCoordinate);
    int64_t ry = Clamp(*y, -kMaxCoordinate, kMaxCoordinate);
    int64_t sx = 0, sy = 0;
    {
        std::lock_guard<std::mutex> lock(g_CalibrationMutex);
        for (const MouseCalibrationFit& f : g_CalibrationFits) {
            sx += f.xa * rx + f.xb * ry + f.xc;
            sy += f.ya * rx + f.yb * ry + f.yc;
        }
    }
    // Average of four, back from 1/1024: an arithmetic shift by 12.
    *x = static_cast<int>(Clamp(sx >> 12, INT32_MIN, INT32_MAX));
    *y = static_cast<int>(Clamp(sy >> 12, INT32_MIN, INT32_MAX));
}

int GetMouseCalibrationFits(MouseCalibrationFit fits[4]) {
    std::lock_guard<std::mutex> lock(g_CalibrationMutex);
    for (int t = 0; t < 4; t++) fits[t] = g_CalibrationFits[t];
    return g_MouseCalibrationHook.load() != nullptr;
}
