// The 2D drawing interface that the cut layout, its printed pages and the
// dimension drawing share: a user scale over a device of known size and resolution.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace hozokko {

// Colours as the program stores them: 0x00BBGGRR.
using Colour = uint32_t;
inline constexpr Colour blackColour = 0x000000;
inline constexpr Colour whiteColour = 0xFFFFFF;
inline constexpr Colour redColour = 0x0000FF;

inline constexpr double twipsPerInch = 1440;
inline constexpr double pointsPerInch = 72;

struct SurfacePoint {
    double x = 0;
    double y = 0;

    bool operator==(const SurfacePoint&) const = default;
};

// What a surface draws on: the drawable area in twips and its resolution.
struct DeviceSize {
    double widthTwips = 0;
    double heightTwips = 0;
    double pixelsPerInchX = 96;
    double pixelsPerInchY = 96;

    double widthPixels() const { return widthTwips * pixelsPerInchX / twipsPerInch; }
    double heightPixels() const { return heightTwips * pixelsPerInchY / twipsPerInch; }

    static DeviceSize fromPixels(double width, double height, double pixelsPerInch);
};

// A rectangle by its left and top edge and its extent, in the units of
// whoever holds it: device pixels, window twips, layout millimetres.
struct SurfaceRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    double right() const { return left + width; }
    double bottom() const { return top + height; }
    bool operator==(const SurfaceRect&) const = default;
};

// The user coordinates of the surface: its left and top edge and its extent.
struct UserScale {
    double left = 0;
    double top = 0;
    double width = 1;
    double height = 1;
};

// Margins (twips) of a printer sheet that lie outside the device's drawable
// area. With offsets set, the user scale spans the whole sheet, so that a
// drawing lands on the same sheet coordinates as its preview. 0 on a screen.
struct PageOffsets {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

enum class LineStyle { solid, dotted };
enum class FillStyle { none, solid, diagonalCross };
enum class FillRule { winding, alternate };

struct Pen {
    Colour colour = blackColour;
    double width = 1; // device pixels
    LineStyle style = LineStyle::solid;

    bool operator==(const Pen&) const = default;
};

struct Fill {
    Colour colour = blackColour;
    FillStyle style = FillStyle::none;

    bool operator==(const Fill&) const = default;
};

// A font as the data names it; backends map the face to an installed font.
struct Font {
    std::string face;
    double points = 9;
    bool bold = false;

    bool operator==(const Font&) const = default;
};

// Drawing state and the user-to-device mapping live here; a backend
// implements the device operations in pixels of its target.
class Surface {
public:
    explicit Surface(const DeviceSize& device);
    virtual ~Surface() = default;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    const DeviceSize& device() const { return device_; }

    void setScale(const UserScale& scale) { scale_ = scale; }
    const UserScale& scale() const { return scale_; }
    void setPageOffsets(const PageOffsets& offsets) { pageOffsets_ = offsets; }
    const PageOffsets& pageOffsets() const { return pageOffsets_; }

    // Twips per user unit across and down (the sheet's extent over the scale).
    double twipsPerUnitX() const;
    double twipsPerUnitY() const;

    SurfacePoint toDevice(double x, double y) const;
    SurfacePoint toUser(const SurfacePoint& device) const;
    double pixelsToUserWidth(double pixels) const;
    double pixelsToUserHeight(double pixels) const;

    void setPen(const Pen& pen) { pen_ = pen; }
    const Pen& pen() const { return pen_; }
    void setFill(const Fill& fill) { fill_ = fill; }
    const Fill& fill() const { return fill_; }
    void setFont(const Font& font) { font_ = font; }
    const Font& font() const { return font_; }
    void setTextColour(Colour colour) { textColour_ = colour; }
    Colour textColour() const { return textColour_; }
    void setBackColour(Colour colour) { backColour_ = colour; }
    Colour backColour() const { return backColour_; }

    // User units. Lines and outlines use the pen; polygons and ellipses are
    // filled with the fill; text uses the font and the text colour.
    void line(double x1, double y1, double x2, double y2);
    void polyline(std::span<const SurfacePoint> points);
    void polygon(std::span<const SurfacePoint> points, FillRule rule = FillRule::winding);
    void ellipse(double x1, double y1, double x2, double y2);
    // Text with its top-left corner at (x, y).
    void text(double x, double y, std::string_view text);
    double textWidth(std::string_view text) const;
    // Height of one line of text in the current font.
    double textHeight() const;
    // Paints the whole device in the back colour.
    void clear();

    // Drawing is cut off outside the rectangle (user units at the current
    // scale) until the clip is cleared: one view among several on a sheet.
    void setClip(double left, double top, double width, double height);
    void clearClip();
    const std::optional<SurfaceRect>& deviceClip() const { return deviceClip_; }

    // Device pixels: what a backend provides.
    virtual void drawDeviceLine(const SurfacePoint& from, const SurfacePoint& to) = 0;
    virtual void drawDevicePolyline(std::span<const SurfacePoint> points) = 0;
    virtual void fillDevicePolygon(std::span<const SurfacePoint> points, FillRule rule) = 0;
    // An ellipse inside the box of the two corners, filled and outlined.
    virtual void drawDeviceEllipse(const SurfacePoint& corner1, const SurfacePoint& corner2) = 0;
    virtual void drawDeviceText(const SurfacePoint& topLeft, std::string_view text) = 0;
    virtual double deviceTextWidth(std::string_view text) const = 0;
    virtual double deviceTextHeight() const = 0;
    virtual void clearDevice() = 0;

protected:
    // Told when the clip changes; a backend that can clip applies
    // `deviceClip()`. Without it a surface draws unclipped.
    virtual void deviceClipChanged() {}

private:
    DeviceSize device_;
    UserScale scale_;
    PageOffsets pageOffsets_;
    Pen pen_;
    Fill fill_;
    Font font_;
    Colour textColour_ = blackColour;
    Colour backColour_ = whiteColour;
    std::optional<SurfaceRect> deviceClip_;
};

} // namespace hozokko
