#include "platform/ApplicationSetup.h"
#include <QCoreApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>
#include <QtGlobal>

namespace {

// The program speaks Japanese only, so Qt's texts follow it rather than the user's locale.
void LoadQtJapanese()
{
    static QTranslator* translator = nullptr;
    if (translator)
        return;
    translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (translator->load(QStringLiteral("qtbase_ja"), folder))
        QCoreApplication::installTranslator(translator);
    else
        qWarning("Qt's Japanese texts (qtbase_ja) are missing from %s", qPrintable(folder));
}

// The theme is chosen here, not by the desktop, so every button shows the picture it was
// drawn for. The program's own theme (built in, under ":/icons") holds the pictures the
// system's theme has none fitting for and takes the rest from it; the system's icon folder is
// searched even when the session's data folders leave it out.
void UseIconTheme()
{
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& folder : {QStringLiteral(":/icons"), QStringLiteral("/usr/share/icons")})
        if (!paths.contains(folder))
            paths.append(folder);
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(QStringLiteral("tovane2"));
}

} // namespace

void SetUpApplication()
{
    LoadQtJapanese();
    UseIconTheme();
}
