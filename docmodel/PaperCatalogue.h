#pragma once
#include <QString>
#include <cstdint>

// The built-in catalogue of label sheets, by which documents of the first release get their
// sheet name back. Three lists, chosen by the shape of the cell: wider than tall, square,
// taller than wide.

// The display name of the paper with model number strModel in the list for the cell's
// shape, or "" when that list does not hold it. Model numbers are compared as exact texts.
// An entry with two names gives the first when lDiscriminator equals its number, else the
// second.
QString GetPaperName(const QString& strModel, std::int32_t lCellWidth, std::int32_t lCellHeight, std::int32_t lDiscriminator);
