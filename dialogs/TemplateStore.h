#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// The template store: the folder "Templates" of the program's folder holds category folders,
// each of them paper-type folders, each of them template files (".kvt"). A category or type
// folder is named by two digits, "_" and its caption ("01_caption"); the digits set the order.

// One usable template of a paper type.
struct TemplateEntry {
    QString FilePath;
    QString TemplateName; // the template's sheet name
    QString SheetNo;      // the paper model numbers it suits
};

// The store's folder, with a trailing "/".
QString TemplateFolder();

// Two digits, "_" at the third character and at least one character after it.
bool IsStoreFolderName(const QString& strName);
// The name from its fourth character on.
QString StoreFolderCaption(const QString& strName);

// The names of the visible sub-folders of strFolder that follow the naming rule, in sorted
// list order (ListOrderLess).
QStringList ReadStoreFolders(const QString& strFolder);

// Every usable template (version up to the current one) among the ".kvt" files of the folder,
// in file-name order; files that are missing, unreadable, foreign or newer are left out.
std::vector<TemplateEntry> ReadTemplateEntries(const QString& strTypeFolder);

// The order of a sorted list: ascending, letter case ignored.
bool ListOrderLess(const QString& a, const QString& b);
