// The "Convert images format" dialog of the Convert Images command: one of six target formats
// and the folder that receives the converted files. After OK the folder ends with "/" and
// exists when it could be made. Modal; GUI thread only.
#pragma once

#include <string>

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class CImageButton;

// One target format: ImageFormat code, extension, description.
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
    // Gives the folder its trailing "/", makes it (one level) when missing, closes with OK.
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
    std::string m_strFolder;
    std::string m_strExtension;
};
