#pragma once

// A 4 x 4 float matrix in the row-vector convention: a point is a row vector
// multiplied from the left, so A * B applies A first. m[row][column].
struct Matrix4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};
