// The property pane's child dialogs: what they show of a folder or link, what each edit
// writes back into the record at once, and when the album is marked modified.
#include <functional>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "controls/PictureCtrl.h"
#include "controls/ShadedButton.h"
#include "editor/propform/FilePropDlg.h"
#include "editor/explorer/FileRecord.h"
#include "editor/propform/FolderPropDlg.h"
#include "editor/propform/LinkPropDlg.h"
#include "editor/propform/PropertyFormView.h"
#include "editor/propform/TextPropDlg.h"
#include "model/Album.h"
#include "model/LayoutProperty.h"
#include "model/SiteFolder.h"
#include "model/SiteLink.h"
#include "platform/ScriptedUiServices.h"

namespace {

// Holds a real pane with an album, plus one folder and one link for it to show. Members are made
// in the order they are declared, so the scripted services are in place before the pane exists,
// and the album before the pane that takes its address. Tests edit the dialogs' fields directly
// and then look at the records.
class PropertyDialogs : public ::testing::Test {
protected:
    PropertyDialogs() : m_scope(m_ui), m_pane(nullptr, &m_album)
    {
        m_album.NewAlbum();
        m_pane.show(); // resize events reach a shown pane only
        // The layout is a global shared by the tests, so it is put back here to keep one test from
        // influencing the next.
        theLayoutProperty.Reset();
        m_folder.m_nId = 4;
        m_folder.m_strCaption = "Holiday";
        m_folder.m_strDesc = "Two weeks\nby the sea";
        m_folder.m_strUrl = "";
        m_folder.m_strLinkImage = "/pics/title.jpg";
        m_folder.m_nPosStyle = POS_IMAGE_BOTTOM;
        m_folder.m_nLinkStyle = LNK_IMAGE;
        // Rows and columns differ so that swapping them is noticed, and neither is -1, so the
        // folder starts with a grid of its own.
        m_folder.m_nRows = 4;
        m_folder.m_nCols = 5;
        m_link.m_nId = 0;
        m_link.m_strCaption = "Beach";
        // This picture serves as a witness: tests that show the placeholder check that this path
        // is still stored afterwards.
        m_link.m_strLinkImage = "/pics/own.gif";
        m_link.m_nPosStyle = POS_IMAGE_RIGHT;
        m_link.m_nLinkStyle = LNK_TEXT;
        m_link.m_strUrl = "http://example.org/";
        m_link.m_strDesc = "sand";
    }

    // The pane reuses its dialogs, so a reference taken once stays good while other records are
    // shown.
    CFolderPropDlg& FolderDlg() { return *m_pane.FolderDlg(); }
    CLinkPropDlg& LinkDlg() { return *m_pane.LinkDlg(); }

    ScriptedUiServices m_ui;
    ScopedUiServices m_scope;
    Album m_album;
    CPropertyFormView m_pane;
    CSiteFolder m_folder;
    CSiteLink m_link;
};

// Filling the fields changes their text just as typing does, so the album must be shown to stay
// unmodified after each ShowFolder.
TEST_F(PropertyDialogs, FolderFieldsShownWithoutMarkingTheAlbum)
{
    m_pane.ShowFolder(&m_folder);
    CFolderPropDlg& dlg = FolderDlg();
    // isVisibleTo asks about the dialog relative to the pane, so the answer does not depend on the
    // pane itself being on screen.
    EXPECT_TRUE(dlg.isVisibleTo(&m_pane));
    EXPECT_EQ(dlg.m_caption->text(), "Holiday");
    EXPECT_EQ(dlg.m_desc->toPlainText(), "Two weeks\nby the sea");
    EXPECT_EQ(dlg.m_url->text(), "");
    EXPECT_EQ(dlg.m_linkImage->text(), "/pics/title.jpg");
    EXPECT_EQ(dlg.m_posStyle->currentText(), "Bottom image, top text");
    EXPECT_EQ(dlg.m_linkStyle->currentText(), "Image link");
    EXPECT_EQ(dlg.m_rows->text(), "4");
    EXPECT_EQ(dlg.m_cols->text(), "5");
    EXPECT_TRUE(dlg.m_rows->isEnabled());
    EXPECT_FALSE(dlg.m_global->isChecked());
    EXPECT_FALSE(m_album.IsModified());

    // A new folder has -1 for rows and columns. That ticks the global box and disables both number
    // fields.
    CSiteFolder global;
    m_pane.ShowFolder(&global);
    EXPECT_EQ(dlg.m_rows->text(), "-1");
    EXPECT_FALSE(dlg.m_rows->isEnabled());
    EXPECT_FALSE(dlg.m_cols->isEnabled());
    EXPECT_TRUE(dlg.m_global->isChecked());
    EXPECT_FALSE(m_album.IsModified());
}

// Each case pairs an edit with a check on the record. The edits set values that differ from those
// of the fixture, because a Qt field reports nothing when its value stays the same. The checks for
// rows and columns also make sure that the other number was left alone.
TEST_F(PropertyDialogs, FolderEditsAreWrittenBackAtOnce)
{
    struct Case {
        const char* name;
        std::function<void(CFolderPropDlg&)> edit;
        std::function<bool(const CSiteFolder&)> written;
    };
    const std::vector<Case> cases = {
        {"caption", [](CFolderPropDlg& d) { d.m_caption->setText("Summer"); },
         [](const CSiteFolder& f) { return f.m_strCaption == "Summer"; }},
        {"description", [](CFolderPropDlg& d) { d.m_desc->setPlainText("line 1\nline 2"); },
         [](const CSiteFolder& f) { return f.m_strDesc == "line 1\nline 2"; }},
        {"target", [](CFolderPropDlg& d) { d.m_url->setText("http://example.org/"); },
         [](const CSiteFolder& f) { return f.m_strUrl == "http://example.org/"; }},
        {"link image", [](CFolderPropDlg& d) { d.m_linkImage->setText("/a/b.gif"); },
         [](const CSiteFolder& f) { return f.m_strLinkImage == "/a/b.gif"; }},
        {"position style", [](CFolderPropDlg& d) { d.m_posStyle->setCurrentIndex(0); },
         [](const CSiteFolder& f) { return f.m_nPosStyle == POS_IMAGE_LEFT; }},
        {"link style", [](CFolderPropDlg& d) { d.m_linkStyle->setCurrentIndex(2); },
         [](const CSiteFolder& f) { return f.m_nLinkStyle == LNK_BOTH; }},
        {"rows", [](CFolderPropDlg& d) { d.m_rows->setText("7"); },
         [](const CSiteFolder& f) { return f.m_nRows == 7 && f.m_nCols == 5; }},
        {"columns", [](CFolderPropDlg& d) { d.m_cols->setText("9"); },
         [](const CSiteFolder& f) { return f.m_nCols == 9 && f.m_nRows == 4; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case works on its own copy, so an earlier edit cannot satisfy a later check. The
        // grid is set explicitly, which makes the case independent of what copying does with it.
        CSiteFolder folder(m_folder);
        folder.m_nRows = 4;
        folder.m_nCols = 5;
        // Cleared for each case, otherwise the first edit would make the check on the modified
        // flag pass for the rest.
        m_album.SetModified(false);
        m_pane.ShowFolder(&folder);
        c.edit(FolderDlg());
        EXPECT_TRUE(c.written(folder));
        EXPECT_TRUE(m_album.IsModified());
    }
    // Writing back valid values must not bring up a message or a file dialog.
    EXPECT_EQ(m_ui.requests().size(), 0u);
}

TEST_F(PropertyDialogs, GridSizeIsCorrectedInFieldAndFolder)
{
    struct Case {
        const char* typed;
        int stored;
        const char* shown;
    };
    // Values over 100 become 100 and those under 1 become 1, except -1, which is kept because it
    // stands for no own grid. So -7 gives 1 but -1 stays.
    const Case cases[] = {{"0", 1, "1"}, {"250", 100, "100"}, {"-1", -1, "-1"}, {"-7", 1, "1"}, {"100", 100, "100"}};
    m_pane.ShowFolder(&m_folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        FolderDlg().m_rows->setText(c.typed);
        EXPECT_EQ(m_folder.m_nRows, c.stored);
        EXPECT_EQ(FolderDlg().m_rows->text(), c.shown);
        FolderDlg().m_cols->setText(c.typed);
        EXPECT_EQ(m_folder.m_nCols, c.stored);
        EXPECT_EQ(FolderDlg().m_cols->text(), c.shown);
    }
    int value = -1;
    // The return value tells whether the number had to be changed: -1 is accepted as it is, while
    // 101 is set to 100 through the reference.
    EXPECT_FALSE(CFolderPropDlg::ClampGridSize(value));
    value = 101;
    EXPECT_TRUE(CFolderPropDlg::ClampGridSize(value));
    EXPECT_EQ(value, 100);
}

// Uses real clicks and keys instead of setText, since the behaviour depends on half-finished text
// and on the field losing the focus.
TEST_F(PropertyDialogs, HalfTypedNumberIsNotStoredAndHoldsUpNoOtherField)
{
    m_pane.activateWindow();
    // Keyboard focus needs an active window. Without waiting for it, leaving a field might not be
    // noticed and the checks below would fail for the wrong reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_pane));
    m_pane.ShowFolder(&m_folder);
    CFolderPropDlg& dlg = FolderDlg();
    auto erase = [](QLineEdit* field) {
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
    };
    // The click moves the focus here, which is what makes the previous field be left. End is
    // pressed because the click may put the cursor in the middle of the text.
    auto typeAtEnd = [](QLineEdit* field, const char* text) {
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClicks(field, text);
    };

    // Rows erased to type a new number: nothing stored, no message, the field keeps its text.
    erase(dlg.m_rows);
    // A lone minus could still become -1, so it is neither corrected nor stored, and the folder
    // keeps its 4.
    QTest::keyClicks(dlg.m_rows, "-");
    EXPECT_EQ(dlg.m_rows->text(), "-");
    EXPECT_EQ(m_folder.m_nRows, 4);
    // Leaving it shows the stored value again; the field clicked takes every key typed.
    typeAtEnd(dlg.m_linkImage, "x");
    EXPECT_EQ(dlg.m_rows->text(), "4");
    EXPECT_EQ(m_folder.m_strLinkImage, "/pics/title.jpgx");
    // The same with an empty field: leaving it brings back the stored 5, and the caption still
    // receives its key.
    erase(dlg.m_cols);
    typeAtEnd(dlg.m_caption, "!");
    EXPECT_EQ(m_folder.m_strCaption, "Holiday!");
    EXPECT_EQ(dlg.m_cols->text(), "5");
    EXPECT_EQ(m_folder.m_nCols, 5);

    // A number typed into the erased field is taken and stays when the field is left.
    erase(dlg.m_rows);
    QTest::keyClicks(dlg.m_rows, "7");
    QTest::keyClick(dlg.m_rows, Qt::Key_Tab);
    EXPECT_EQ(dlg.m_rows->text(), "7");
    EXPECT_EQ(m_folder.m_nRows, 7);
    EXPECT_TRUE(m_album.IsModified());
    EXPECT_TRUE(m_ui.requests().empty());

    // Shown again, the folder has everything that was typed.
    m_pane.ShowNothing();
    m_pane.ShowFolder(&m_folder);
    EXPECT_EQ(dlg.m_linkImage->text(), "/pics/title.jpgx");
    EXPECT_EQ(dlg.m_caption->text(), "Holiday!");
    EXPECT_EQ(dlg.m_rows->text(), "7");
}

// Clearing the box gives the folder a grid of 3 by 3 and enables the fields. Ticking it writes -1
// to both numbers, so the own grid is not kept for a later change.
TEST_F(PropertyDialogs, GlobalBoxSwitchesBetweenMainCanvasAndOwnGrid)
{
    CSiteFolder folder;
    m_pane.ShowFolder(&folder);
    CFolderPropDlg& dlg = FolderDlg();
    dlg.m_global->click(); // cleared now
    EXPECT_EQ(folder.m_nRows, 3);
    EXPECT_EQ(folder.m_nCols, 3);
    EXPECT_EQ(dlg.m_rows->text(), "3");
    EXPECT_TRUE(dlg.m_rows->isEnabled());
    EXPECT_TRUE(dlg.m_cols->isEnabled());
    EXPECT_TRUE(m_album.IsModified());

    // Cleared in between so that the second click has to mark the album by itself.
    m_album.SetModified(false);
    dlg.m_global->click(); // ticked again
    EXPECT_EQ(folder.m_nRows, -1);
    EXPECT_EQ(folder.m_nCols, -1);
    EXPECT_EQ(dlg.m_cols->text(), "-1");
    EXPECT_FALSE(dlg.m_rows->isEnabled());
    EXPECT_TRUE(m_album.IsModified());
}

TEST_F(PropertyDialogs, FolderBrowseButtonsTakeTheChosenFile)
{
    m_pane.ShowFolder(&m_folder);
    // The answer has to be prepared before the browse call, which takes it in place of a dialog. A
    // browse call without a prepared answer counts as Cancel.
    m_ui.answerOpenFiles({"/site/page.htm"});
    FolderDlg().OnBrowseUrl();
    EXPECT_EQ(m_folder.m_strUrl, "/site/page.htm");
    EXPECT_EQ(FolderDlg().m_url->text(), "/site/page.htm");
    EXPECT_TRUE(m_album.IsModified());
    EXPECT_EQ(m_ui.requestsOf(ScriptedUiServices::Kind::OpenFile)[0].filter,
              "Html Files (*.htm)|*.htm|Html Files (*.html)|*.html|All Files (*.*)|*.*||");

    m_album.SetModified(false);
    FolderDlg().OnBrowseLinkImage(); // unscripted: Cancel
    EXPECT_EQ(m_folder.m_strLinkImage, "/pics/title.jpg");
    EXPECT_FALSE(m_album.IsModified());
}

TEST_F(PropertyDialogs, LinkToPictureShowsThePlaceholderAndNeverStoresIt)
{
    // The upper-case extension checks that a picture is recognised whatever the case of its
    // ending.
    m_link.m_strUrl = "/pics/sea.JPG";
    m_pane.ShowLink(&m_link);
    CLinkPropDlg& dlg = LinkDlg();
    // The placeholder is display text alone. Putting it into the field must not be written back as
    // if the user had typed it, so the link still has own.gif.
    EXPECT_EQ(dlg.m_linkImage->text(), "Use thumbnail image");
    EXPECT_FALSE(dlg.m_linkImage->isEnabled());
    EXPECT_FALSE(dlg.m_browseLinkImage->isEnabled());
    EXPECT_EQ(m_link.m_strLinkImage, "/pics/own.gif");
    EXPECT_FALSE(m_album.IsModified()); // merely showing it changes nothing

    // Once the target is no picture, the field is usable again and shows the stored path, which is
    // still there because the placeholder never replaced it.
    dlg.m_url->setText("http://example.org/");
    EXPECT_EQ(m_link.m_strUrl, "http://example.org/");
    EXPECT_TRUE(dlg.m_linkImage->isEnabled());
    EXPECT_EQ(dlg.m_linkImage->text(), "/pics/own.gif");
    EXPECT_TRUE(m_album.IsModified());

    dlg.m_url->setText("/pics/b.jpg");
    EXPECT_EQ(dlg.m_linkImage->text(), "Use thumbnail image");
    EXPECT_FALSE(dlg.m_linkImage->isEnabled());
    EXPECT_EQ(m_link.m_strLinkImage, "/pics/own.gif");

    // The placeholder typed in any case keeps the link's own picture.
    dlg.m_linkImage->setEnabled(true);
    dlg.m_linkImage->setText("USE THUMBNAIL IMAGE");
    EXPECT_EQ(m_link.m_strLinkImage, "/pics/own.gif");
}

TEST_F(PropertyDialogs, LinkEditsAreWrittenBackAtOnce)
{
    // Set up before the first edit, so the count covers the whole test: the caption gives the one
    // signal, and the description, picture and styles add none.
    QSignalSpy refreshed(&m_pane, &CPropertyFormView::refreshSelectedRowRequested);
    m_pane.ShowLink(&m_link);
    CLinkPropDlg& dlg = LinkDlg();
    dlg.m_caption->setText("Dunes");
    EXPECT_EQ(m_link.m_strCaption, "Dunes");
    EXPECT_EQ(refreshed.count(), 1);
    EXPECT_TRUE(m_album.IsModified());
    dlg.m_desc->setPlainText("a\nb");
    EXPECT_EQ(m_link.m_strDesc, "a\nb");
    dlg.m_linkImage->setText("/x.gif");
    EXPECT_EQ(m_link.m_strLinkImage, "/x.gif");
    dlg.m_posStyle->setCurrentIndex(3);
    EXPECT_EQ(m_link.m_nPosStyle, POS_IMAGE_BOTTOM);
    dlg.m_linkStyle->setCurrentIndex(1);
    EXPECT_EQ(m_link.m_nLinkStyle, LNK_IMAGE);
    EXPECT_EQ(refreshed.count(), 1); // only caption and target refresh the list row
}

TEST_F(PropertyDialogs, LinkBrowseSetsPictureStylesOnlyForPictures)
{
    struct Case {
        const char* chosen;
        int posStyle, linkStyle;
        const char* linkImageShown;
        bool linkImageEnabled;
    };
    // The link starts with the right-hand position and a text link. A picture changes both styles,
    // while the zip file leaves them alone. In neither case is the link's own picture overwritten.
    const Case cases[] = {
        {"/media/a.gif", POS_IMAGE_TOP, LNK_IMAGE, "Use thumbnail image", false},
        {"/media/a.zip", POS_IMAGE_RIGHT, LNK_TEXT, "/pics/own.gif", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        CSiteLink link(m_link);
        m_album.SetModified(false);
        m_pane.ShowLink(&link);
        m_ui.answerOpenFiles({c.chosen});
        LinkDlg().OnBrowseUrl();
        EXPECT_EQ(link.m_strUrl, c.chosen);
        EXPECT_EQ(link.m_nPosStyle, c.posStyle);
        EXPECT_EQ(link.m_nLinkStyle, c.linkStyle);
        // The index is compared directly with the stored style, so the entries of the box must
        // stay in the order of the constants.
        EXPECT_EQ(LinkDlg().m_posStyle->currentIndex(), c.posStyle);
        EXPECT_EQ(LinkDlg().m_linkStyle->currentIndex(), c.linkStyle);
        EXPECT_EQ(LinkDlg().m_linkImage->text(), c.linkImageShown);
        EXPECT_EQ(LinkDlg().m_linkImage->isEnabled(), c.linkImageEnabled);
        EXPECT_EQ(link.m_strLinkImage, "/pics/own.gif");
        EXPECT_TRUE(m_album.IsModified());
    }
    // A fresh copy, since m_link still has its first target to compare with. No answer is
    // prepared, so the browse call is cancelled and the target stays.
    CSiteLink link(m_link);
    m_pane.ShowLink(&link);
    LinkDlg().OnBrowseUrl(); // Cancel
    EXPECT_EQ(link.m_strUrl, m_link.m_strUrl);
}

// The buttons do not pick a link themselves but send a number with the signal, 0 for first, 1 for
// previous, 2 for next and 3 for last. Changing the order in the loop below would break the
// comparison with i.
TEST_F(PropertyDialogs, NavigationButtonsAskTheListForTheSiblingLink)
{
    QSignalSpy asked(&m_pane, &CPropertyFormView::selectSiblingLinkRequested);
    m_pane.ShowLink(&m_link);
    CLinkPropDlg& dlg = LinkDlg();
    EXPECT_EQ(dlg.m_first->ToolTipShown(), "First");
    EXPECT_EQ(dlg.m_last->ToolTipShown(), "Last");
    for (CShadedButton* button : {dlg.m_first, dlg.m_previous, dlg.m_next, dlg.m_last})
        button->click();
    ASSERT_EQ(asked.count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(asked.at(i).at(0).toInt(), i);
}

// The text dialog takes the place of the folder dialog and works on a text of its own. Typing
// marks the album at once, but the folder keeps its old description until Done, which also brings
// the folder dialog back with the new text.
TEST_F(PropertyDialogs, LongTextIsStoredOnlyByTheDoneButton)
{
    m_pane.ShowFolder(&m_folder);
    FolderDlg().OnEditDesc();
    ASSERT_TRUE(m_pane.IsEditingText());
    CTextPropDlg& text = *m_pane.TextDlg();
    EXPECT_TRUE(text.isVisibleTo(&m_pane));
    EXPECT_FALSE(FolderDlg().isVisibleTo(&m_pane));
    EXPECT_EQ(text.m_text->toPlainText(), "Two weeks\nby the sea");
    text.m_text->setPlainText("first\nsecond\nthird");
    EXPECT_TRUE(m_album.IsModified());
    EXPECT_EQ(m_folder.m_strDesc, "Two weeks\nby the sea");
    text.m_done->click();
    EXPECT_EQ(m_folder.m_strDesc, "first\nsecond\nthird");
    EXPECT_FALSE(m_pane.IsEditingText());
    EXPECT_TRUE(FolderDlg().isVisibleTo(&m_pane));
    EXPECT_FALSE(text.isVisibleTo(&m_pane));
    EXPECT_EQ(FolderDlg().m_desc->toPlainText(), "first\nsecond\nthird");

    // Another object shown before Done drops the text.
    FolderDlg().OnEditCaption();
    text.m_text->setPlainText("never stored");
    CSiteFolder other;
    m_pane.ShowFolder(&other);
    EXPECT_FALSE(m_pane.IsEditingText());
    EXPECT_FALSE(text.isVisibleTo(&m_pane));
    EXPECT_EQ(m_folder.m_strCaption, "Holiday");
    // Called directly, because the button is hidden by now. The dialog must have forgotten its
    // target when the other folder was shown.
    text.OnDone(); // a stray Done after the drop writes nowhere
    EXPECT_EQ(m_folder.m_strCaption, "Holiday");
}

// Compares positions before and after widening the pane by 90. The caption takes all 90 and its
// button moves by 90. In the row shared by three the rows field grows by 30 and the global box
// moves by 60, and where two share a row each gets 45.
TEST_F(PropertyDialogs, DialogsStretchWithThePane)
{
    m_pane.resize(800, 200);
    m_pane.ShowFolder(&m_folder);
    CFolderPropDlg& dlg = FolderDlg();
    // geometry() returns copies, so these keep the old places when the pane is resized.
    const QRect caption = dlg.m_caption->geometry(), button = dlg.m_editCaption->geometry();
    const QRect rows = dlg.m_rows->geometry(), global = dlg.m_global->geometry();
    const QRect posStyle = dlg.m_posStyle->geometry(), linkStyle = dlg.m_linkStyle->geometry();
    m_pane.resize(890, 200);
    EXPECT_EQ(dlg.m_caption->width() - caption.width(), 90);
    EXPECT_EQ(dlg.m_editCaption->x() - button.x(), 90);
    EXPECT_EQ(dlg.m_rows->width() - rows.width(), 30);
    EXPECT_EQ(dlg.m_global->x() - global.x(), 60);
    EXPECT_EQ(dlg.m_posStyle->width() - posStyle.width(), 45);
    EXPECT_EQ(dlg.m_linkStyle->x() - linkStyle.x(), 45);
    // The space right of the dialog equals the one left of the preview. The text dialog runs from
    // that left edge to the folder dialog's right edge, covering the preview's place as well.
    EXPECT_EQ(m_pane.width() - (dlg.x() + dlg.width()), m_pane.PreviewArea().left());
    EXPECT_EQ(dlg.width() - (dlg.m_editCaption->x() + dlg.m_editCaption->width()), 7);
    EXPECT_EQ(m_pane.TextDlg()->x(), m_pane.PreviewArea().left());
    EXPECT_EQ(m_pane.TextDlg()->x() + m_pane.TextDlg()->width(), dlg.x() + dlg.width());
}

TEST_F(PropertyDialogs, FileDialogShowsNameAndPath)
{
    CFileRecord record;
    record.m_strName = "notes.txt";
    record.m_strPath = "/home/user/notes.txt";
    m_pane.ShowFile(&record);
    EXPECT_TRUE(m_pane.FileDlg()->isVisibleTo(&m_pane));
    EXPECT_FALSE(FolderDlg().isVisibleTo(&m_pane));
    EXPECT_EQ(m_pane.FileDlg()->m_name->text(), "notes.txt");
    EXPECT_EQ(m_pane.FileDlg()->m_path->toPlainText(), "/home/user/notes.txt");
    // The name is for reading here, unlike in the folder and link dialogs, which write edits back.
    EXPECT_TRUE(m_pane.FileDlg()->m_name->isReadOnly());
}

// While locked, a request to show a link leaves the folder in place, but ShowNothing still empties
// the pane. That matters when the shown record is about to go away, since the pane keeps the
// address of the caller's record, as the comparison with &m_folder shows.
TEST_F(PropertyDialogs, UpdateLockHoldsOffShowRequests)
{
    m_pane.ShowFolder(&m_folder);
    m_pane.SetUpdateLocked(true);
    m_pane.ShowLink(&m_link);
    EXPECT_EQ(m_pane.ShownKind(), CPropertyFormView::SHOWN_FOLDER);
    EXPECT_EQ(m_pane.ShownFolder(), &m_folder);
    m_pane.ShowNothing(); // ignores the lock
    EXPECT_EQ(m_pane.ShownKind(), CPropertyFormView::SHOWN_NONE);
    EXPECT_FALSE(FolderDlg().isVisibleTo(&m_pane));
    EXPECT_FALSE(m_pane.Picture()->isVisibleTo(&m_pane));
    m_pane.SetUpdateLocked(false);
    // After unlocking, the same request that was ignored before takes effect.
    m_pane.ShowLink(&m_link);
    EXPECT_EQ(m_pane.ShownLink(), &m_link);
    EXPECT_TRUE(LinkDlg().isVisibleTo(&m_pane));
}

}  // namespace
