/*
 * Shows tips from a text file whose first line is the tip count, followed by one tip per line. The
 * constructor opens the file, reads the count and shows a random tip; OnNextTip then reads on from
 * the current file position and starts over after the last tip. The file stays open for the
 * dialog's life, and m_nCurrentTip goes along with the reading. Without a usable file or count the
 * label keeps its initial text. Closing with OK stores the startup choice.
 */
#include "editor/dialogs/TipDlg.h"

#include <chrono>
#include <cstdlib>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/ImageButton.h"
#include "editor/dialogs/DialogHelpers.h"
#include "editor/frame/EditorSettings.h"
#include "platform/Paths.h"
#include "platform/Random15.h"
#include "platform/Resources.h"
#include "resources/ResourceIds.h"

namespace {

constexpr int kMaxTips = 100;
// A longer line is returned in pieces by successive ReadLine calls, and each piece then counts as
// a tip.
constexpr int kLineBuffer = 512;  // 511 characters per read

}  // namespace

CTipDlg::CTipDlg(QWidget* parent)
    : QDialog(parent),
      m_heading(new QLabel(this)),
      m_tipText(new QLabel(LoadResQString(IDS_TIPS_LOST), this)),
      m_startupBox(new CImageButton(this, true)),
      m_close(new CImageButton(this)),
      m_next(new CImageButton(this))
{
    setWindowIcon(LoadResIcon(IDR_MAINFRAME));
    SetupOkCancel(this, m_close, nullptr);
    m_next->SetIcons(IDI_NEXT_HOVER, IDI_NEXT_NORMAL);
    m_next->setMinimumSize(96, 36);
    m_startupBox->SetIcons(IDI_CHECK_FIRST, IDI_CHECK_SECOND);
    m_startupBox->ShiftColor(IBC_BK_HOVER, 30);
    // Checked every time the dialog opens, whatever is stored.
    m_startupBox->SetCheck(1, true);
    connect(m_next, &QPushButton::clicked, this, &CTipDlg::OnNextTip);

    setWindowTitle(LoadResQString(IDS_TIP_TITLE));
    m_close->setText(LoadResQString(IDS_OK));
    m_next->setText(LoadResQString(IDS_NEXT_TIP));
    m_heading->setText(LoadResQString(IDS_DID_YOU_KNOW));
    m_startupBox->setText(LoadResQString(IDS_SHOW_AT_STARTUP));

    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    m_heading->setFont(headingFont);
    m_tipText->setWordWrap(true);
    m_tipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_tipText->setMinimumSize(320, 110);

    auto* icon = new QLabel(this);
    icon->setPixmap(LoadResIcon(IDI_TIP).pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* text = new QVBoxLayout;
    text->addWidget(m_heading);
    text->addWidget(line);
    text->addWidget(m_tipText, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addLayout(text, 1);
    auto* buttons = new QHBoxLayout;
    m_startupBox->setMinimumSize(180, 36);
    buttons->addWidget(m_startupBox);
    buttons->addStretch(1);
    buttons->addWidget(m_next);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    // Opening leaves the file just behind the count line, which is where ShowTipNumber starts to
    // count lines.
    if (OpenTipsFile(TipsFilePath()))
        m_nCurrentTip = ShowRandomTip();
}

CTipDlg::~CTipDlg()
{
    // fclose must not be given a null pointer.
    if (m_pTipFile)
        std::fclose(m_pTipFile);
}

std::string CTipDlg::TipsFilePath()
{
    // Only the file name of the string counts: a module cannot point outside doc/.
    return ProgramDataFile("doc", LoadResString(IDS_TIPS_FILE));
}

bool CTipDlg::OpenTipsFile(const std::string& path)
{
    // A file from an earlier call is closed first, so the dialog can switch files without leaking
    // a handle.
    if (m_pTipFile)
        std::fclose(m_pTipFile);
    m_nTipCount = 0;
    m_nCurrentTip = 0;
    m_pTipFile = path.empty() ? nullptr : std::fopen(path.c_str(), "r");
    if (!m_pTipFile)
        return false;
    m_nTipCount = ReadTipCount();
    return true;
}

std::string CTipDlg::ReadLine()
{
    char buffer[kLineBuffer];
    // End of file, a read error and no file all give an empty string, which IsBlank treats as
    // blank. A line that was read keeps its newline.
    if (!m_pTipFile || !std::fgets(buffer, sizeof buffer, m_pTipFile))
        return std::string();
    return buffer;
}

bool CTipDlg::IsBlank(const std::string& line)
{
    // Only line ends count as blank; a line of spaces is shown as a tip.
    return line.find_first_not_of("\r\n") == std::string::npos;
}

void CTipDlg::ShowTip(const std::string& line)
{
    m_tipText->setText(ToQ(line));
}

int CTipDlg::ReadTipCount()
{
    if (!m_pTipFile)
        return 0;
    const std::string line = ReadLine();
    // Leading digits only, as a decimal count; a huge number is as bad as a negative one.
    const long count = std::strtol(line.c_str(), nullptr, 10);
    // A count of 100 is accepted; 101, -1 and text without a leading number give 0, which switches
    // the tips off.
    return count < 0 || count > kMaxTips ? 0 : int(count);
}

int CTipDlg::ShowRandomTip()
{
    if (!m_pTipFile || m_nTipCount == 0)
        return 0;
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch();
    // Seeding from the millisecond clock makes the first tip differ between openings. The cast
    // keeps the low 32 bits, which is enough for a seed.
    ProgramRandom().seed(std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(ticks).count()));
    return ShowTipNumber(ProgramRandom().next());
}

int CTipDlg::ShowTipNumber(int random)
{
    // The zero check also protects the modulo below from dividing by zero.
    if (!m_pTipFile || m_nTipCount == 0)
        return 0;
    // With 5 tips and random 12, k is 12 % 5 + 1 = 3, so the third line after the count is shown.
    // random must not be negative, or k could fall below 1 and nothing would be read.
    const int k = random % m_nTipCount + 1;
    std::string line;
    for (int i = 0; i < k; ++i)
        line = ReadLine();
    if (IsBlank(line))
        return 0;
    ShowTip(line);
    return k;
}

void CTipDlg::OnNextTip()
{
    if (!m_pTipFile || m_nTipCount == 0)
        return;
    if (m_nCurrentTip >= m_nTipCount) {
        std::rewind(m_pTipFile);
        m_nCurrentTip = 0;
        // Skips the count line, which would otherwise appear as a tip. After tip 5 of 5 the next
        // read is thus tip 1.
        ReadLine();
    }
    ++m_nCurrentTip;
    const std::string line = ReadLine();
    // A blank line leaves the previous tip on screen, but the position has moved on, so the next
    // press tries the following line.
    if (!IsBlank(line))
        ShowTip(line);
}

bool CTipDlg::OnOK()
{
    // When the choice cannot be stored, the dialog stays open.
    if (!SaveShowTipsAtStartup(m_startupBox->GetCheck() != 0))
        return false;
    QDialog::accept();
    return true;
}

void CTipDlg::accept()
{
    OnOK();
}
