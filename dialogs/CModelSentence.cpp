/*
 * Keeps categories and sentences in two flat vectors, tied only by CatCode and searched linearly.
 * Edits look their target up through FindCategory and FindSentence, whose end iterators mean not
 * found, and turn that into false or -1; such an iterator is good only until its vector next
 * changes. Reload and save hand the remembered file name on to ReadDataFile and SaveDataFileAs,
 * which do the file work.
 */
#include "dialogs/CModelSentence.h"
#include <algorithm>

CModelSentence::CModelSentence()
{
    ResetContent();
}

void CModelSentence::ResetContent()
{
    m_colCategory.clear();
    m_colData.clear();
    m_strFilename.clear();
}

bool CModelSentence::ReloadDataFile(bool bErrIfNotFound, QString& strErrMsg)
{
    // ReadDataFile takes the name by reference and clears m_strFilename before storing the name
    // again. Passing the member itself would leave the store with an empty name, so a copy goes
    // in.
    const QString strFilename = m_strFilename;
    return ReadDataFile(strFilename, bErrIfNotFound, strErrMsg);
}

bool CModelSentence::SaveDataFile(QString& strErrMsg)
{
    const QString strFilename = m_strFilename;
    return SaveDataFileAs(strFilename, strErrMsg);
}

std::vector<CPlaxMSData> CModelSentence::GetSentenceList(std::int32_t lCatCode) const
{
    std::vector<CPlaxMSData> list;
    std::copy_if(m_colData.begin(), m_colData.end(), std::back_inserter(list),
                 [lCatCode](const CPlaxMSData& data) { return data.CatCode == lCatCode; });
    return list;
}

std::vector<CPlaxMSCategory> CModelSentence::GetCategoryList() const
{
    return m_colCategory;
}

std::vector<CPlaxMSCategory>::iterator CModelSentence::FindCategory(std::int32_t lCatCode)
{
    return std::find_if(m_colCategory.begin(), m_colCategory.end(),
                        [lCatCode](const CPlaxMSCategory& cat) { return cat.CatCode == lCatCode; });
}

bool CModelSentence::HasCategory(std::int32_t lCatCode)
{
    return FindCategory(lCatCode) != m_colCategory.end();
}

std::vector<CPlaxMSData>::iterator CModelSentence::FindSentence(std::int32_t lCatCode, std::int32_t lSeq)
{
    // A file may hold sentences whose code has no category record; they stay in m_colData but
    // count as not found until that category is added.
    if (!HasCategory(lCatCode))
        return m_colData.end();
    return std::find_if(m_colData.begin(), m_colData.end(), [lCatCode, lSeq](const CPlaxMSData& data) {
        return data.CatCode == lCatCode && data.Seq == lSeq;
    });
}

bool CModelSentence::AddCategory(std::int32_t lCatCode, const QString& strName, bool bErrIfExists)
{
    const auto found = FindCategory(lCatCode);
    if (found != m_colCategory.end()) {
        if (bErrIfExists)
            return false;
        // The code, which is the sort key, stays the same, so a rename needs no new sort.
        found->Name = strName;
        return true;
    }
    m_colCategory.push_back({lCatCode, strName});
    SortCategories();
    return true;
}

std::int32_t CModelSentence::AddSentence(std::int32_t lCatCode, const QString& strSentence)
{
    // Checked before GetNext, so a refused sentence uses up no number.
    if (!HasCategory(lCatCode))
        return -1;
    const std::int32_t lSeq = m_seq.GetNext();
    m_colData.push_back({lCatCode, lSeq, strSentence});
    return lSeq;
}

bool CModelSentence::ModifySentence(std::int32_t lCatCode, std::int32_t lSeq, const QString& strSentence)
{
    const auto found = FindSentence(lCatCode, lSeq);
    if (found == m_colData.end())
        return false;
    found->Text = strSentence;
    return true;
}

bool CModelSentence::DeleteSentence(std::int32_t lCatCode, std::int32_t lSeq)
{
    const auto found = FindSentence(lCatCode, lSeq);
    if (found == m_colData.end())
        return false;
    m_colData.erase(found);
    return true;
}

// Codes are unique within a store, so ascending code order is the one order there is; the
// sort takes n log n steps, as a store may hold a great many categories.
void CModelSentence::SortCategories()
{
    std::stable_sort(m_colCategory.begin(), m_colCategory.end(),
                     [](const CPlaxMSCategory& a, const CPlaxMSCategory& b) { return a.CatCode < b.CatCode; });
}
