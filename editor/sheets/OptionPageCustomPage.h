// The Custom page of the website sheet: the system (HTTP-EQUIV) and user meta variables, each
// list with Add, Modify and Remove. Changes go into the record's meta array at once. Owned by
// the sheet; GUI thread only.
#pragma once

#include <functional>
#include <string>

#include <QWidget>

class QPushButton;
class QTreeWidget;
class CMetaVariable;
class CWebsiteProperty;

class COptionPageCustomPage : public QWidget {
    Q_OBJECT

public:
    enum ListKind { LIST_USER = 0, LIST_SYSTEM = 1 };

    explicit COptionPageCustomPage(QWidget* parent = nullptr);

    void SetProperty(CWebsiteProperty* property) { m_pProperty = property; }
    void OnInitDialog();
    // Nothing is pending on this page: every button has written its change already.
    void StoreToRecord() {}

    void OnAdd(int list);
    void OnModify(int list);
    void OnRemove(int list);

    // The name and value dialog: true with the new texts on OK. Replaceable for tests.
    using VariableEditor = std::function<bool(QWidget* parent, const QString& caption, std::string& name,
                                              std::string& value)>;
    void SetVariableEditor(VariableEditor editor) { m_editor = std::move(editor); }

    QTreeWidget* List(int list) const { return list == LIST_SYSTEM ? m_system : m_user; }
    QPushButton* AddButton(int list) const { return m_add[list]; }
    QPushButton* ModifyButton(int list) const { return m_modify[list]; }
    QPushButton* RemoveButton(int list) const { return m_remove[list]; }

private:
    void AddRow(int list, CMetaVariable* variable);
    static QString Caption(int list);

    CWebsiteProperty* m_pProperty = nullptr;
    QTreeWidget* m_system;
    QTreeWidget* m_user;
    QPushButton* m_add[2];
    QPushButton* m_modify[2];
    QPushButton* m_remove[2];
    VariableEditor m_editor;
};
