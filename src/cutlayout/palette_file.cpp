// Reading and writing the palette file color.tbl.
#include "cutlayout/palette_file.h"

#include "base/item_reader.h"
#include "base/item_writer.h"
#include "base/paths.h"

namespace hozokko {

namespace {

// The file name starts with a backslash and is appended to the system data path by joinPath, so
// the palette file lives in that directory.
constexpr const char* paletteFileName = "\\color.tbl";

} // namespace

PaletteLoadResult loadPalette(ColourPalette& palette, const std::string& systemDataPath) {
    // If the file cannot be opened, the current palette is saved as a new file and missingWritten
    // is returned; the error code from that write is dropped.
    auto reader = ItemReader::open(toFilesystemPath(joinPath(systemDataPath, paletteFileName)));
    if (!reader) {
        writePalette(palette, systemDataPath);
        return PaletteLoadResult::missingWritten;
    }
    // Entries 1..lastEntry are read in order, one colour and contrast pair per line, and entry 0
    // is never touched. A bad field returns damaged at once, leaving the earlier entries already
    // overwritten. After the end of the file, each remaining entry gets missingPaletteColour with
    // contrast 0.
    for (int i = 1; i <= ColourPalette::lastEntry; ++i) {
        int32_t colour = 0;
        int32_t contrast = 0;
        const ReadStatus status =
            reader->atEnd() ? ReadStatus::endOfFile : reader->readAll(colour, contrast);
        if (status == ReadStatus::badField)
            return PaletteLoadResult::damaged;
        if (status == ReadStatus::endOfFile) {
            colour = static_cast<int32_t>(missingPaletteColour);
            contrast = 0;
        }
        // The signed values read are stored bit for bit as unsigned colours, and writePalette
        // casts them back the same way, so a save followed by a load keeps every value.
        palette.paletteColour[i] = static_cast<uint32_t>(colour);
        palette.paletteContrast[i] = static_cast<uint32_t>(contrast);
    }
    return PaletteLoadResult::read;
}

PaletteLoadResult loadPalette(ShellState& shell) {
    return loadPalette(shell.palette, shell.settings.systemDataPath);
}

// Writes entries 1..lastEntry in the order loadPalette reads them, then saves the whole text in
// one step and returns the error from that save.
std::error_code writePalette(const ColourPalette& palette, const std::string& systemDataPath) {
    ItemWriter writer;
    for (int i = 1; i <= ColourPalette::lastEntry; ++i)
        writer.writeLine(static_cast<int32_t>(palette.paletteColour[i]),
                         static_cast<int32_t>(palette.paletteContrast[i]));
    return writer.saveTo(toFilesystemPath(joinPath(systemDataPath, paletteFileName)));
}

std::error_code writePalette(const ShellState& shell) {
    return writePalette(shell.palette, shell.settings.systemDataPath);
}

} // namespace hozokko
