#pragma once
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>

class CPlaxDocument;

// What every fuzz target needs: Qt set up off-screen (LLVMFuzzerInitialize is defined here,
// for every target), and a folder of its own where the input is written as the file the
// program reads.

// The path of strName in the target's folder.
QString FuzzPath(const QString& strName);

// Writes bytes to strName in the target's folder and gives its path; aborts when it cannot.
QString WriteFuzzFile(const QString& strName, const QByteArray& bytes);

// The fuzzer's input as bytes.
QByteArray FuzzBytes(const std::uint8_t* data, std::size_t size);

// Draws the document into a small picture showing 64 mm around the origin, saves it and
// opens the file again: every document that could be read or made must draw, save and read
// back. Gives the document read back.
std::unique_ptr<CPlaxDocument> DrawSaveAndReopen(CPlaxDocument& doc);

// Stops the run, naming the line, when what the program must hold does not.
void FuzzCheck(bool bHolds, const char* file = __builtin_FILE(), int line = __builtin_LINE());
