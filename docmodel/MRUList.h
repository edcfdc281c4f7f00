#pragma once
#include <QList>
#include <QPair>
#include <QString>

// The recently saved documents, kept per user in the settings section "MRU": each key a slot
// number from "1" on, each value a document's full path. New documents take the next free
// number, so the higher the number the later the document came in.

QString MRUSection();

// Every (key, path) of the section, slots in the order of their numbers; keys that are no
// numbers follow them in text order. The settings store itself hands keys out in text order,
// which puts "10" before "2".
QList<QPair<QString, QString>> GetMRUEntries();
