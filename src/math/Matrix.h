#pragma once
// A 4x4 matrix in OpenGL's column-major layout: element 4 * column + row, so elements 12, 13 and
// 14 hold the translation and 0, 5, 10, 15 the diagonal.

#include <array>

struct Matrix {
    std::array<float, 16> m{};

    constexpr float& operator[](int i) { return m[static_cast<unsigned>(i)]; }
    constexpr float operator[](int i) const { return m[static_cast<unsigned>(i)]; }
    constexpr bool operator==(const Matrix& o) const = default;

    static constexpr Matrix identity() {
        Matrix r;
        r.m = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        return r;
    }
};

inline constexpr Matrix MATRIX_ONE = Matrix::identity();
