// An RGB pixel buffer with the few drawing operations the progress bar is built from, each with
// the pixel rule of the classic Windows GDI calls it stands for, so that a frame comes out the
// same on every platform. Everything drawn outside the surface is clipped away.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "colorref.h"

namespace pylo {

struct Point {
    int x;
    int y;
};

// Right and bottom are exclusive, as in a Windows RECT.
struct Rect {
    int left;
    int top;
    int right;
    int bottom;
};

class PixelSurface {
public:
    PixelSurface(int width, int height);  // filled with black

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Three bytes per pixel, red first, rows top to bottom without padding: wxImage's layout.
    const std::uint8_t* Data() const { return m_rgb.data(); }

    COLORREF GetPixel(int x, int y) const;  // the pixel must lie inside the surface
    void SetPixel(int x, int y, COLORREF color);

    // Paints from `from` up to but not including `to`; the line must be horizontal, vertical
    // or at exactly 45 degrees.
    void Line(Point from, Point to, COLORREF color);
    // Consecutive lines through the points: each corner is painted by the line leaving it,
    // the last point is not painted.
    void Polyline(std::initializer_list<Point> points, COLORREF color);
    // Fills left .. right-1, top .. bottom-1.
    void FillRect(const Rect& rect, COLORREF color);
    // Outline on the pixels left .. right-1 and top .. bottom-1 with `pen`, inside with `brush`.
    void Rectangle(const Rect& rect, COLORREF pen, COLORREF brush);

private:
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_rgb;
};

}  // namespace pylo
