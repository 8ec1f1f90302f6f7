// Printers answered from a script for tests: a fixed list of installed
// printers, scripted printer choices, and pages printed onto recording
// surfaces of an A4 landscape sheet.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/printers.h"
#include "platform/recording_surface.h"

namespace hozokko {

class ScriptedPrinters : public Printers {
public:
    // The installed printers; the first is current (the PDF-file printer
    // when there are none).
    explicit ScriptedPrinters(std::vector<std::string> installed = {"Office printer"});

    std::vector<std::string> printerNames() override;
    std::string currentPrinter() override { return current; }
    void setCurrentPrinter(const std::string& name) override { current = name; }
    void showProperties(const std::string& name) override { propertiesShown.push_back(name); }
    // Takes the next scripted choice: its printer becomes current through
    // the list's rule, then printing starts or is cancelled. Unscripted
    // choices start with the current printer.
    void choosePrinter() override;
    PrintOutcome print(const PrintJob& job, const DrawPrintedPage& draw) override;

    struct Choice {
        std::string printer;
        bool start = true;
    };

    std::vector<std::string> installed;
    std::string current;
    std::deque<Choice> choices;
    int choicesShown = 0;
    std::vector<std::string> propertiesShown;

    // The sheet the pages are printed on: A4 landscape at 600 pixels per
    // inch, with 1/4-inch margins outside the printable area.
    DeviceSize printableArea;
    PageOffsets margins{360, 360, 360, 360};
    // The next print fails with this error when set.
    std::string failNext;

    std::vector<PrintJob> jobs;
    // Every printed page, job after job.
    std::vector<std::unique_ptr<RecordingSurface>> pages;
};

} // namespace hozokko
