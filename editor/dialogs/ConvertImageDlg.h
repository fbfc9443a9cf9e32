// The "Convert images format" dialog of the Convert Images command: one of six target formats
// and the folder that receives the converted files. After OK the folder ends with "/" and
// exists when it could be made; an empty folder is refused. Modal; GUI thread only.
#pragma once

#include <string>

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class CImageButton;

// One target format: ImageFormat code, extension, description (the dialog shows the string
// table's translation of it, strings 1190 and up in this order).
struct ConvertFormat {
    int format;
    const char* extension;
    const char* description;
};
inline constexpr ConvertFormat ConvertFormats[] = {
    {1, "bmp", "BMP Windows Bitmap"},
    {3, "jpg", "JPG JPEG"},
    {4, "png", "PNG Portable Network Graphics"},
    {7, "tga", "TGA Targa"},
    {8, "pcx", "PCX PCX"},
    {6, "tif", "TIFF Tag Image File Format"},
};

class CConvertImageDlg : public QDialog {
    Q_OBJECT

public:
    explicit CConvertImageDlg(const std::string& folder, QWidget* parent = nullptr);

    std::string GetFolder() const { return m_strFolder; }
    std::string GetExtension() const { return m_strExtension; }

    void OnSelchangeFormatList();
    void OnDblclkFormatList();
    void OnBrowse();
    void OnChangeFolder();
    // Refuses an empty folder with a message and stays open; otherwise takes a relative folder
    // below the folder the dialog was opened on, gives it its trailing "/", makes it (one
    // level) when missing and closes with OK.
    void OnOK();

    QListWidget* FormatList() const { return m_list; }
    QLineEdit* FolderEdit() const { return m_edit; }
    QPushButton* BrowseButton() const { return m_browse; }

    int m_nFormat;

public slots:
    void accept() override;

private:
    QListWidget* m_list;
    QLineEdit* m_edit;
    QPushButton* m_browse;
    CImageButton* m_cancel;
    CImageButton* m_ok;
    std::string m_strSourceFolder;
    std::string m_strFolder;
    std::string m_strExtension;
};
