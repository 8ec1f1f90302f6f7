// Fuzzes the item-file reader under every text format: each item is read as
// the next of the typed targets in turn, with skips and line skips between.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/item_reader.h"
#include "scratch_files.h"

using namespace hozokko;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzzing::bytesOf(data, size);
    // substr clamps to the input's size, so the number parser sees at most the first 64 bytes.
    parseItemNumber(bytes.substr(0, 64));

    ItemReader reader{std::string(bytes)};
    std::string text;
    int16_t shortNumber = 0;
    int32_t longNumber = 0;
    float single = 0;
    double number = 0;
    bool flag = false;
    DateTime date;
    // step % 9 picks the next target type in turn until the reader is at its end. Case 7 reads
    // three items at once. The default case is step % 9 == 8; of those steps, every third one (8,
    // 35, 62, ...) also skips the rest of the line.
    for (unsigned step = 0; !reader.atEnd(); ++step) {
        switch (step % 9) {
        case 0:
            reader.read(text);
            break;
        case 1:
            reader.read(shortNumber);
            break;
        case 2:
            reader.read(longNumber);
            break;
        case 3:
            reader.read(single);
            break;
        case 4:
            reader.read(number);
            break;
        case 5:
            reader.read(flag);
            break;
        case 6:
            reader.read(date);
            break;
        case 7:
            reader.readAll(text, longNumber, single);
            break;
        default:
            reader.skip();
            if (step % 27 == 8)
                reader.skipLine();
            break;
        }
    }
    // After the loop, lineNumber, rewind and one more read test reading again from the start of
    // the same input.
    reader.lineNumber();
    reader.rewind();
    reader.read(text);
    return 0;
}
