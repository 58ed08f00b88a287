/*
 * Builds, combines and applies rotations held as quaternions, and turns them back into Euler
 * angles. Euler and EulerAngles are a pair: both rest on the order qy * qx * qz, so a change to
 * one needs the same change in the other.
 */
#include "engine/core/Math.h"

namespace engine {

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    const float hx = xDeg * Mathf::DEG2RAD * 0.5f;
    const float hy = yDeg * Mathf::DEG2RAD * 0.5f;
    const float hz = zDeg * Mathf::DEG2RAD * 0.5f;
    const Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
    const Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
    const Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w,
            w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    const Vector3 u{x, y, z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    // The short form of q * v * inverse(q); it holds for unit quaternions, and other lengths
    // distort the result.
    return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::Normalized() const {
    const float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return {};
    return {x / m, y / m, z / m, w / m};
}

namespace {
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative angle plus 360 can round to 360 itself, so values this close become 0 and
    // the range stays half open.
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}
} // namespace

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): q = qy * qx * qz.
    const Quaternion q = Normalized();
    const float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    float ex, ey, ez;
    // Near x = ±90 degrees, y and z turn about the same axis. From about 89.2 degrees on, x snaps
    // to 90, z becomes 0 and y carries the whole turn; this also keeps asin below its limit.
    if (std::fabs(sinX) >= 0.9999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * Mathf::RAD2DEG;
        ez = 0.0f;
    } else {
        ex = std::asin(sinX) * Mathf::RAD2DEG;
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * Mathf::RAD2DEG;
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * Mathf::RAD2DEG;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

} // namespace engine
