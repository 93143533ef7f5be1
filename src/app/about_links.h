// What the about box says and where its two menu items lead. The project
// page and the author's mail address are settings of the build, empty by
// default: without a page the page item opens the installed README (or the
// manual page), without an address the mail item is hidden.
#pragma once

#include <functional>
#include <string>

struct AboutLinks {
    std::string ProjectPage; ///< a full web address; empty when the build names none
    std::string AuthorMail;  ///< a bare mail address; empty when the build names none
};

/// The links this build was configured with.
AboutLinks BuildAboutLinks();

/// The about box's text: name and version, then a line for each configured link.
std::string AboutText(const AboutLinks& links);

/// Where the page item leads: the project page; else the README installed
/// beside the program's share folder (found from the executable's path, so an
/// installation moved to another prefix still finds it) or in the build's
/// documentation folder, as a file:// address; else the manual page "man:taviro(1)".
std::string PageItemTarget(const AboutLinks& links, const std::string& executablePath,
                           const std::function<bool(const std::string&)>& fileExists);

/// The mail item's "mailto:" address; empty when no mail address is configured.
std::string MailItemTarget(const AboutLinks& links);
