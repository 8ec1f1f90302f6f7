// Fuzzes the reading of the sample server's list and the names in it: every
// name it accepts must be a plain file name and give a thumbnail name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "browser/sample_download.h"
#include "scratch_files.h"

using namespace hozokko;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    SampleState samples;
    samples.lastUpdateDate = size % 2 ? "2010/04/01" : "";
    readSampleList(samples, std::string(fuzzing::bytesOf(data, size)));
    for (const auto& work : samples.newWorks) {
        // An accepted name is used as a local path: it must not climb out.
        if (!isPlainWorkFileName(work.fileName) || work.fileName.find('/') != std::string::npos)
            std::abort();
        thumbnailFileName(work.fileName);
    }
    for (const std::string& name : samples.rejectedNames)
        thumbnailFileName(name);
    return 0;
}
