// Stub bodies while the records it reads are being written.
#include "model/HtmlPageWriter.h"

CHtmlPageWriter::CHtmlPageWriter() : m_site(nullptr), m_layout(nullptr) {}
CHtmlPageWriter::CHtmlPageWriter(const CWebsiteProperty& site, const CLayoutProperty& layout)
    : m_site(&site), m_layout(&layout) {}
CHtmlPageWriter::~CHtmlPageWriter() = default;

void CHtmlPageWriter::SetSiteFolder(const std::string& folder)
{
    m_strSiteFolder = folder;
    m_targets.clear();
    m_sources.clear();
}

std::string CHtmlPageWriter::BeginHtml() const { return {}; }
std::string CHtmlPageWriter::EndHtml() const { return {}; }
std::string CHtmlPageWriter::WriteHead(const std::string&) { return {}; }
std::string CHtmlPageWriter::BeginBody() { return {}; }
std::string CHtmlPageWriter::EndBody() const { return {}; }
std::string CHtmlPageWriter::BeginTable() const { return {}; }
std::string CHtmlPageWriter::EndTable() const { return {}; }
std::string CHtmlPageWriter::MakeAnchor(const std::string& text, const std::string&, bool) const { return text; }
void CHtmlPageWriter::AppendBreak(std::string& text) const { text += "<BR>\n"; }
std::string CHtmlPageWriter::FormatAttribute(const std::string&, uint32_t) const { return {}; }
std::string CHtmlPageWriter::WriteHeaderBar() { return {}; }
std::string CHtmlPageWriter::WriteTopNavigatorBar(const std::string&) { return {}; }
std::string CHtmlPageWriter::WriteHistoryBar(const std::string&) { return {}; }
std::string CHtmlPageWriter::WriteNextNavigatorBar(const std::string&) { return {}; }
std::string CHtmlPageWriter::WriteMainWideCell(const std::string&) { return {}; }
void CHtmlPageWriter::WriteMainCell(std::string&, int) {}
std::string CHtmlPageWriter::WriteIndexBar(const std::string&) { return {}; }
std::string CHtmlPageWriter::WriteFooterBar() { return {}; }
std::string CHtmlPageWriter::ComposeFolderPage(const std::string&, const std::string&, const std::string&,
                                               const std::string&, const std::string&, const std::string&,
                                               const std::string&, bool) { return {}; }
std::string CHtmlPageWriter::ComposeImagePage(int, int, int, const std::string&, const std::string&,
                                              const std::string&, const std::string&, const std::string&,
                                              const std::string&, const std::string&, int, int, bool) { return {}; }
std::string CHtmlPageWriter::ResolveExportUrl(const std::string& path) { return path; }
std::string CHtmlPageWriter::ExportUrlOf(const std::string& path) { return path; }
