#pragma once

#include <array>
#include <cstddef>

namespace platform::gpu
{

// 16 floats in Direct3D's row-vector layout: element (row i, column j) at 4i + j, the translation in row 3.
// A point p is transformed as the row vector p × M, so in A × B the matrix A acts first.
struct Matrix
{
    std::array<float, 16> elements{};

    constexpr float At(int row, int column) const
    {
        return elements[4 * static_cast<std::size_t>(row) + static_cast<std::size_t>(column)];
    }
    constexpr float& At(int row, int column)
    {
        return elements[4 * static_cast<std::size_t>(row) + static_cast<std::size_t>(column)];
    }

    static constexpr Matrix Identity()
    {
        return Matrix{
            {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}};
    }

    bool operator==(const Matrix&) const = default;
};

} // namespace platform::gpu
