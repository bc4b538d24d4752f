#pragma once

// Pi, written once, to the eight digits the game has always used. Rotations stored in degrees
// become radians in double precision (Radians); the particle, mesh and sprite code work with
// the float constants.
namespace Angle {

constexpr double PiDigits = 3.1415927;
constexpr float Pi = static_cast<float>(PiDigits);
constexpr float TwoPi = 2 * Pi;
constexpr float HalfPi = Pi / 2;

inline float Radians(float degrees) {
    return static_cast<float>(static_cast<double>(degrees) * PiDigits / 180.0);
}

} // namespace Angle
