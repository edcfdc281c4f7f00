#pragma once
#include "dialogs/CPlaxMSCategory.h"
#include "dialogs/CPlaxMSData.h"
#include "docmodel/CSeq.h"
#include <QString>
#include <cstdint>
#include <vector>

// The stock sentences of one file: read whole, edited in memory, written back whole.
// The file is CP932 text of TAB-separated records, "C" code name for a category and
// "S" code (empty) (empty) line... for a sentence; "#" lines and blank lines are comments.
// Failures come back as False with the text to show in strErrMsg; the store shows nothing.
class CModelSentence {
public:
    CModelSentence();

    // Replaces the content with the file's. A file (or folder) that does not exist gives an
    // empty store for that file unless bErrIfNotFound; any failure leaves the store as it was.
    bool ReadDataFile(const QString& strFilename, bool bErrIfNotFound, QString& strErrMsg);
    // ReadDataFile on the file of the last successful read.
    bool ReloadDataFile(bool bErrIfNotFound, QString& strErrMsg);
    // Writes every category with its sentences; the file's old content stays whole when
    // anything fails. The remembered file does not change.
    bool SaveDataFileAs(const QString& strFilename, QString& strErrMsg);
    // SaveDataFileAs on the file of the last successful read; fails while there is none.
    bool SaveDataFile(QString& strErrMsg);

    // Copies: the category's sentences in store order, every category in code order.
    std::vector<CPlaxMSData> GetSentenceList(std::int32_t lCatCode) const;
    std::vector<CPlaxMSCategory> GetCategoryList() const;

    // Adds the category, or renames it when it exists (False instead when bErrIfExists).
    bool AddCategory(std::int32_t lCatCode, const QString& strName, bool bErrIfExists);
    // The new sentence's Seq, or -1 when the category is not in the store.
    std::int32_t AddSentence(std::int32_t lCatCode, const QString& strSentence);
    bool ModifySentence(std::int32_t lCatCode, std::int32_t lSeq, const QString& strSentence);
    bool DeleteSentence(std::int32_t lCatCode, std::int32_t lSeq);
    // Empties the store and forgets its file; Seq numbers keep rising.
    void ResetContent();

private:
    void SortCategories();
    std::vector<CPlaxMSCategory>::iterator FindCategory(std::int32_t lCatCode);
    bool HasCategory(std::int32_t lCatCode);
    std::vector<CPlaxMSData>::iterator FindSentence(std::int32_t lCatCode, std::int32_t lSeq);

    std::vector<CPlaxMSCategory> m_colCategory;
    std::vector<CPlaxMSData> m_colData;
    CSeq m_seq;
    QString m_strFilename;
};
