// The about box's text and the targets of its menu items.
#include "app/about_links.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <vector>

#include "app/qt_text.h"
#include "core/app_texts.h"

namespace {

// Turns the two links set at build time into the about box's text and the targets of its menu
// items. A configured page wins outright; otherwise the README is looked for on disk through the
// caller's fileExists, and the manual page is the answer that needs no check.
const char* const kManualPage = "man:taviro(1)";
const char* const kReadme = "README.md";

} // namespace

AboutLinks BuildAboutLinks() {
    return {TAVIRO_PROJECT_PAGE, TAVIRO_AUTHOR_MAIL};
}

std::string AboutText(const AboutLinks& links) {
    std::string text = std::string(kAppTitle) + " " TAVIRO_VERSION;
    if (!links.ProjectPage.empty())
        text += "\nсайт: " + links.ProjectPage;
    if (!links.AuthorMail.empty())
        text += "\nписьмо автору: " + links.AuthorMail;
    return text;
}

std::string PageItemTarget(const AboutLinks& links, const std::string& executablePath,
                           const std::function<bool(const std::string&)>& fileExists) {
    if (!links.ProjectPage.empty())
        return links.ProjectPage;
    std::vector<QString> candidates;
    if (!executablePath.empty()) {
        // <prefix>/bin/taviro beside <prefix>/share/doc/taviro/README.md
        const QString bin = QFileInfo(ToQt(executablePath)).path();
        // Cleaning the path resolves the ".." as text: /opt/t/bin/taviro gives
        // /opt/t/share/doc/taviro/README.md.
        candidates.push_back(QDir::cleanPath(bin + QStringLiteral("/../share/doc/taviro/") +
                                             QString::fromLatin1(kReadme)));
    }
    candidates.push_back(QString::fromUtf8(TAVIRO_DOC_DIR "/") + QString::fromLatin1(kReadme));
    // The first existing file wins, so the README beside the running program comes before the
    // build's folder. Encoding keeps the address valid when the path has special characters; a
    // space becomes %20.
    for (const QString& candidate : candidates)
        if (fileExists(ToCore(candidate)))
            return ToCore(QUrl::fromLocalFile(candidate).toString(QUrl::FullyEncoded));
    return kManualPage;
}

std::string MailItemTarget(const AboutLinks& links) {
    if (links.AuthorMail.empty())
        return {};
    return "mailto:" + links.AuthorMail;
}
