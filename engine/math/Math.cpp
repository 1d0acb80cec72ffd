// Out-of-line parts of the engine maths: rotations, matrix inverse and colour text.
#include "engine/math/Math.h"

#include <array>
#include <cstdio>

namespace engine {

// Steps along the unit direction and lands exactly on the target once it is within reach, so
// repeated calls never overshoot. A negative maxDistance moves away from the target; the separate
// test for 0 then prevents a division by zero.
Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
    Vector2 d = target - current;
    float m = d.magnitude();
    if (m <= maxDistance || m == 0.0f) return target;
    return current + d / m * maxDistance;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1 for parallel vectors, and acos would then
    // return NaN, hence the clamp.
    return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    // Comparing squares spares the square root for vectors that are already short enough.
    return v.sqrMagnitude() > maxLength * maxLength ? v.normalized() * maxLength : v;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    Vector3 d = target - current;
    float m = d.magnitude();
    if (m <= maxDistance || m == 0.0f) return target;
    return current + d / m * maxDistance;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    return v.sqrMagnitude() > maxLength * maxLength ? v.normalized() * maxLength : v;
}

// The normal need not be unit length, since the division by its squared length makes up for it.
// (3, 4, 0) on (2, 0, 0) gives 6 / 4 = 1.5 times the normal, which is (3, 0, 0).
Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sqr = onNormal.sqrMagnitude();
    if (sqr < Mathf::Epsilon) return zero();
    return onNormal * (Dot(v, onNormal) / sqr);
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // A quaternion stores the sine and cosine of half the turn. Euler(0, 90, 0) has hy at 45
    // degrees and gives about (0, 0.7071, 0, 0.7071).
    float hx = xDeg * Mathf::Deg2Rad * 0.5f, hy = yDeg * Mathf::Deg2Rad * 0.5f, hz = zDeg * Mathf::Deg2Rad * 0.5f;
    // Most rotations turn about one axis: sin(±0) is that zero and cos(±0) is 1, exactly, so the
    // library calls for the unturned axes are spared with the same numbers.
    auto sinCos = [](float h, float& s, float& c) {
        s = h;
        c = 1.0f;
        if (h != 0.0f) {
            s = std::sin(h);
            c = std::cos(h);
        }
    };
    float sx, cx, sy, cy, sz, cz;
    sinCos(hx, sx, cx);
    sinCos(hy, sy, cy);
    sinCos(hz, sz, cz);
    // Y * X * Z, so z is applied first.
    return {cy * sx * cz + sy * cx * sz,
            sy * cx * cz - cy * sx * sz,
            cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
    Vector3 n = axis.normalized();
    // normalized() returns zero for an axis shorter than about 1e-5, so such an axis means no
    // rotation.
    if (n.sqrMagnitude() == 0.0f) return identity();
    float h = angleDeg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float m = std::sqrt(Dot(q, q));
    if (m < Mathf::Epsilon) return identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

// The conjugate divided by the squared length, which is a true inverse for quaternions that are
// not unit length as well. An all-zero quaternion gives the identity.
Quaternion Quaternion::Inverse(Quaternion q) {
    float n = Dot(q, q);
    if (n == 0.0f) return identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float dot = std::min(std::fabs(Dot(a, b)), 1.0f);
    // q and -q are the same rotation, hence the absolute value. Near 1 acos magnifies rounding
    // errors, so anything closer than about 0.16 degrees reads as 0. A dot of 0.7071 is 45
    // degrees, doubled to 90.
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float dot = Dot(a, b);
    if (dot < 0.0f) {
        // Negating b leaves its rotation unchanged but puts it on the same side as a, so the blend
        // takes the shorter way round.
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    // Nearly equal rotations make sinTheta approach 0 and the divisions below unstable; a
    // normalised straight blend is practically the same there.
    if (dot > 0.9995f) {
        return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
    }
    float theta = std::acos(dot);
    float sinTheta = std::sin(theta);
    // The weights give a constant turning speed. For rotations 90 degrees apart theta is 45
    // degrees, and at t = 0.5 both weights are about 0.3827 / 0.7071 = 0.541.
    float wa = std::sin((1.0f - t) * theta) / sinTheta;
    float wb = std::sin(t * theta) / sinTheta;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

// Blends the components in a straight line and normalises. It follows the same arc as Slerp
// without its trigonometry, but the turning speed varies slightly along the way.
Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 f = from.normalized(), t = to.normalized();
    float dot = Vector3::Dot(f, t);
    if (dot >= 1.0f - 1e-6f) return identity();
    // Opposite directions have a zero cross product and so no axis of their own. Any perpendicular
    // axis will do for the half turn: right x f, or up x f when f itself lies along the x axis.
    if (dot <= -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), f);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), f);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(f, t);
    // The cross product and 1 + dot are the wanted quaternion up to a common factor, which
    // Normalize removes. From right to up gives (0, 0, 1, 1), which becomes 90 degrees about z.
    return Normalize({c.x, c.y, c.z, 1.0f + dot});
}

namespace {
float WrapDegrees(float deg) {
    // fmod keeps the sign of its input, so -30 stays -30 and the next step makes it 330. A tiny
    // negative angle plus 360 can round to exactly 360, which the last test turns into 0.
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
}  // namespace

// Undoes the y, x, z order of Euler. The x angle comes from asin and stays within 90 degrees of
// level, so the result may be another triple for the same rotation: Euler(100, 0, 0) reads back as
// about (80, 180, 180).
Vector3 Quaternion::eulerAngles() const {
    Quaternion q = Normalize(*this);
    // Normalised first because these formulas hold for unit quaternions only.
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    float ex, ey, ez;
    // Within about a quarter of a degree of straight up or down, y and z turn about the same axis
    // and cannot be told apart.
    if (std::fabs(sinX) < 0.99999f) {
        ex = std::asin(sinX);
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    } else {
        // Gimbal lock: put the whole turn about the vertical axis.
        ex = std::copysign(Mathf::PI / 2.0f, sinX);
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        ez = 0.0f;
    }
    return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg), WrapDegrees(ez * Mathf::Rad2Deg)};
}

// The Hamilton product, where order matters: (a * b) * v rotates v by b first and then by a.
Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates with two cross products and no matrix; q must be unit length. For 90 degrees about z and
// v = (1, 0, 0), t is (0, 1.414, 0) and the sum is (1, 0, 0) + (0, 1, 0) + (-1, 0, 0) = (0, 1, 0).
Vector3 operator*(Quaternion q, Vector3 v) {
    Vector3 u{q.x, q.y, q.z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

Matrix4x4 Matrix4x4::identity() {
    Matrix4x4 m;
    m.m00 = m.m11 = m.m22 = m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
    Matrix4x4 m = identity();
    m.m03 = v.x;
    m.m13 = v.y;
    m.m23 = v.z;
    return m;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) { return TRS(Vector3::zero(), q, Vector3::one()); }

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
    // Starts from the zero matrix, so m33 has to be set by hand or every transformed point would
    // get w = 0.
    Matrix4x4 m;
    m.m00 = v.x;
    m.m11 = v.y;
    m.m22 = v.z;
    m.m33 = 1.0f;
    return m;
}

// Scales first, then rotates, then moves: each column is a rotated axis times its own scale
// factor, and the last column is the position. The rotation part expects a unit quaternion.
Matrix4x4 Matrix4x4::TRS(Vector3 p, Quaternion q, Vector3 s) {
    float x = q.x, y = q.y, z = q.z, w = q.w;
    Matrix4x4 m;
    m.m00 = (1.0f - 2.0f * (y * y + z * z)) * s.x;
    m.m10 = (2.0f * (x * y + w * z)) * s.x;
    m.m20 = (2.0f * (x * z - w * y)) * s.x;
    m.m01 = (2.0f * (x * y - w * z)) * s.y;
    m.m11 = (1.0f - 2.0f * (x * x + z * z)) * s.y;
    m.m21 = (2.0f * (y * z + w * x)) * s.y;
    m.m02 = (2.0f * (x * z + w * y)) * s.z;
    m.m12 = (2.0f * (y * z - w * x)) * s.z;
    m.m22 = (1.0f - 2.0f * (x * x + y * y)) * s.z;
    m.m03 = p.x;
    m.m13 = p.y;
    m.m23 = p.z;
    m.m33 = 1.0f;
    return m;
}

// Each axis is scaled and shifted onto -1 to 1, with z flipped because view space looks down -z.
// Opposite limits must differ or the division is by zero. For left 0 and right 800, x = 800 gives
// 800 * 0.0025 - 1 = 1.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m = identity();
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    m.m22 = -2.0f / (zFar - zNear);
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    return m;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    float x = m00 * p.x + m01 * p.y + m02 * p.z + m03;
    float y = m10 * p.x + m11 * p.y + m12 * p.z + m13;
    float z = m20 * p.x + m21 * p.y + m22 * p.z + m23;
    float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
    // A point with w = 0 has no finite position, so the undivided coordinates are returned in
    // place of infinities.
    if (w == 0.0f) return {x, y, z};
    return {x / w, y / w, z / w};
}

// Leaves out the last column, so directions are rotated and scaled but not moved.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m00 * v.x + m01 * v.y + m02 * v.z,
            m10 * v.x + m11 * v.y + m12 * v.z,
            m20 * v.x + m21 * v.y + m22 * v.z};
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) t.At(r, c) = Get(c, r);
    return t;
}

namespace {
// Cofactor expansion over a flat array; works for either storage order.
bool Invert(const float* m, float* inv) {
    // Fills inv with the transposed cofactors, undivided until the end. The input is read
    // throughout, so inv must be a separate array.
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] + m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] + m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] - m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // Only an exact 0 counts as singular; a nearly singular matrix still yields an inverse with
    // very large entries.
    if (det == 0.0f) return false;
    for (int i = 0; i < 16; ++i) inv[i] /= det;
    return true;
}
}  // namespace

Matrix4x4 Matrix4x4::inverse() const {
    Matrix4x4 out;
    if (!Invert(&m00, &out.m00)) return zero();
    return out;
}

float Matrix4x4::determinant() const {
    const float* m = &m00;
    // The same four cofactors that Invert puts in inv[0], inv[4], inv[8] and inv[12]; a change to
    // one place must be made in the other.
    float c0 = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    float c4 = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    float c8 = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    float c12 = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    return m[0] * c0 + m[1] * c4 + m[2] * c8 + m[3] * c12;
}

// The comparison is exact, so a product that differs from the identity by rounding alone is not
// reported as identity.
bool Matrix4x4::isIdentity() const { return *this == identity(); }

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    // Built in a separate result, so m = m * n works. The right-hand matrix acts on a vector
    // first.
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += a.Get(row, k) * b.Get(k, col);
            r.At(row, col) = s;
        }
    return r;
}

Vector4 operator*(const Matrix4x4& m, Vector4 v) {
    return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
            m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
            m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
            m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i)
        if ((&a.m00)[i] != (&b.m00)[i]) return false;
    return true;
}

namespace {
// Clamping first keeps the cast within a byte. In the default rounding mode 0.5 becomes 127.5 and
// then 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::nearbyint(Mathf::Clamp01(v) * 255.0f)); }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

Color::operator Color32() const { return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)}; }

Color32 Color32::Lerp(Color32 x, Color32 y, float t) {
    t = Mathf::Clamp01(t);
    // The difference is taken as int, so fading downwards works: 200 to 100 at 0.25 gives 175. The
    // cast drops the fraction, so 0 to 255 at 0.5 gives 127.
    auto mix = [t](std::uint8_t p, std::uint8_t q) { return static_cast<std::uint8_t>(p + (q - p) * t); };
    return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
}

std::string ColorUtility::ToHtmlStringRGBA(Color c) {
    Color32 c32 = c;
    // Eight hex digits and the terminating zero.
    char buffer[9];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X%02X", c32.r, c32.g, c32.b, c32.a);
    return buffer;
}

std::string ColorUtility::ToHtmlStringRGB(Color c) { return ToHtmlStringRGBA(c).substr(0, 6); }

std::optional<Color> ColorUtility::ParseHtmlString(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    std::array<int, 8> digits{};
    // Checking the length before the loop also keeps the index within the eight digits.
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        digits[i] = HexDigit(text[i]);
        if (digits[i] < 0) return std::nullopt;
    }
    std::array<int, 4> channel{0, 0, 0, 255};
    if (text.size() <= 4) {
        // Times 17 repeats the digit, as the short form requires: F becomes FF (255) and 8 becomes
        // 88 (136).
        for (std::size_t i = 0; i < text.size(); ++i) channel[i] = digits[i] * 17;
    } else {
        // Two digits make a channel, so "FF8000" gives 255, 128, 0 and alpha keeps its preset 255.
        for (std::size_t i = 0; i < text.size() / 2; ++i) channel[i] = digits[2 * i] * 16 + digits[2 * i + 1];
    }
    return Color(Color32(static_cast<std::uint8_t>(channel[0]), static_cast<std::uint8_t>(channel[1]),
                         static_cast<std::uint8_t>(channel[2]), static_cast<std::uint8_t>(channel[3])));
}

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& out) {
    auto parsed = ParseHtmlString(text);
    if (!parsed) return false;
    // Written on success only; after a failed parse the caller's colour is unchanged.
    out = *parsed;
    return true;
}

}  // namespace engine
