#pragma once

#include "platform/gpu/Matrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

// The recorded text of a matrix, "[a b c d; e f g h; ...]", read back.
inline platform::gpu::Matrix MatrixFromText(std::string text)
{
    std::replace_if(
        text.begin(), text.end(), [](const char c) { return c == '[' || c == ']' || c == ';'; }, ' ');
    std::istringstream in(text);
    platform::gpu::Matrix matrix;
    for (float& element : matrix.elements)
    {
        in >> element;
    }
    EXPECT_FALSE(in.fail()) << text;
    return matrix;
}
