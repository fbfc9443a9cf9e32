/*
 * Shows the meta variables of a website record in two lists and edits them in place. The record's
 * array owns the variables, and each row carries a plain pointer to its own, so the record must
 * outlive the rows and a variable may not be freed while a row refers to it. OnInitDialog rebuilds
 * both lists from the array. Add, Modify and Remove then change array and row together, taking
 * their texts from a replaceable editor function.
 */
#include "editor/sheets/OptionPageCustomPage.h"

#include <algorithm>
#include <memory>

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "editor/dialogs/DialogHelpers.h"
#include "editor/sheets/MetaVariableDlg.h"
#include "model/WebsiteProperty.h"
#include "platform/Resources.h"
#include "resources/ResourceIds.h"

namespace {

// Data role under which column 0 of a row keeps the pointer to its variable.
constexpr int kVariableRole = Qt::UserRole;

// Both texts are input and output, and they are overwritten only on OK, so a cancelled dialog
// leaves the caller's strings as they were.
bool RunVariableDialog(QWidget* parent, const QString& caption, std::string& name, std::string& value)
{
    CMetaVariableDlg dialog(caption, name, value, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    name = dialog.GetName();
    value = dialog.GetValue();
    return true;
}

QTreeWidget* MakeList(QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setAllColumnsShowFocus(true);
    list->setHeaderLabels({LoadResQString(IDS_WORD_NAME), LoadResQString(IDS_WORD_VALUE)});
    list->header()->resizeSection(0, 110);
    list->header()->resizeSection(1, 190);
    return list;
}

// The pointer must be read as void*, the same type AddRow put into the QVariant; another type
// would yield null.
CMetaVariable* VariableOf(const QTreeWidgetItem* row)
{
    return static_cast<CMetaVariable*>(row->data(0, kVariableRole).value<void*>());
}

// The lists allow a single selection, so the first entry is the whole selection; null means no row
// is selected.
QTreeWidgetItem* FirstSelected(QTreeWidget* list)
{
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

}  // namespace

COptionPageCustomPage::COptionPageCustomPage(QWidget* parent)
    : QWidget(parent), m_system(MakeList(this)), m_user(MakeList(this)), m_editor(RunVariableDialog)
{
    setWindowTitle(LoadResQString(IDS_CUSTOM_PAGE));
    auto* layout = new QVBoxLayout(this);
    // Indexed by ListKind, so user comes first here, although the loop places the system group on
    // top.
    const unsigned titles[2] = {IDS_USER_VARIABLES, IDS_SYSTEM_VARIABLES};
    for (int list : {LIST_SYSTEM, LIST_USER}) {
        auto* group = new QGroupBox(LoadResQString(titles[list]), this);
        auto* grid = new QGridLayout(group);
        m_add[list] = new QPushButton(LoadResQString(IDS_ADD_BUTTON), group);
        m_modify[list] = new QPushButton(LoadResQString(IDS_MODIFY_BUTTON), group);
        m_remove[list] = new QPushButton(LoadResQString(IDS_REMOVE_BUTTON), group);
        grid->addWidget(List(list), 0, 0, 4, 1);
        grid->addWidget(m_add[list], 0, 1);
        grid->addWidget(m_modify[list], 1, 1);
        grid->addWidget(m_remove[list], 2, 1);
        // The list spans rows 0 to 3 and the empty row 3 takes the spare height, which keeps the
        // three buttons at the top.
        grid->setRowStretch(3, 1);
        for (QPushButton* button : {m_add[list], m_modify[list], m_remove[list]})
            button->setAutoDefault(false);
        connect(m_add[list], &QPushButton::clicked, this, [this, list] { OnAdd(list); });
        connect(m_modify[list], &QPushButton::clicked, this, [this, list] { OnModify(list); });
        connect(m_remove[list], &QPushButton::clicked, this, [this, list] { OnRemove(list); });
        layout->addWidget(group);
    }
}

QString COptionPageCustomPage::Caption(int list)
{
    return LoadResQString(list == LIST_SYSTEM ? IDS_SYSTEM_META_CAPTION : IDS_USER_META_CAPTION);
}

// Passing the tree to the constructor appends the row at the end and gives the tree ownership of
// it, but not of the variable.
void COptionPageCustomPage::AddRow(int list, CMetaVariable* variable)
{
    auto* row = new QTreeWidgetItem(List(list), {ToQ(variable->m_szName), ToQ(variable->m_szValue)});
    row->setData(0, kVariableRole, QVariant::fromValue(static_cast<void*>(variable)));
}

void COptionPageCustomPage::OnInitDialog()
{
    // Clearing first keeps a second call from showing every variable twice.
    m_system->clear();
    m_user->clear();
    for (const auto& variable : m_pProperty->m_metas)
        AddRow(variable->m_bSystem == 1 ? LIST_SYSTEM : LIST_USER, variable.get());
}

void COptionPageCustomPage::OnAdd(int list)
{
    std::string name;
    std::string value;
    if (!m_editor(this, Caption(list), name, value))
        return;
    auto variable = std::make_unique<CMetaVariable>();
    variable->m_szName = name;
    variable->m_szValue = value;
    variable->m_bSystem = list == LIST_SYSTEM ? 1 : 0;
    // The raw pointer is taken before the move empties the unique_ptr. It stays valid when the
    // array grows, because only the owning pointers move.
    CMetaVariable* added = variable.get();
    m_pProperty->m_metas.push_back(std::move(variable));
    AddRow(list, added);
    QTreeWidget* view = List(list);
    // AddRow appends, so the last row is the new one; making it current lets Modify or Remove act
    // on it next.
    view->setCurrentItem(view->topLevelItem(view->topLevelItemCount() - 1));
}

void COptionPageCustomPage::OnModify(int list)
{
    QTreeWidget* view = List(list);
    QTreeWidgetItem* row = FirstSelected(view);
    if (!row)
        return;
    CMetaVariable* variable = VariableOf(row);
    // The editor works on copies, so Cancel changes neither the variable nor its row.
    std::string name = variable->m_szName.str();
    std::string value = variable->m_szValue.str();
    if (!m_editor(this, Caption(list), name, value))
        return;
    variable->m_szName = name;
    variable->m_szValue = value;
    variable->m_bSystem = list == LIST_SYSTEM ? 1 : 0;
    // The row texts are read back from the variable, so the list shows what was actually stored.
    row->setText(0, ToQ(variable->m_szName));
    row->setText(1, ToQ(variable->m_szValue));
    view->setCurrentItem(row);
}

void COptionPageCustomPage::OnRemove(int list)
{
    QTreeWidget* view = List(list);
    QTreeWidgetItem* row = FirstSelected(view);
    if (!row)
        return;
    CMetaVariable* variable = VariableOf(row);
    auto& metas = m_pProperty->m_metas;
    // Compares addresses rather than names, so of two variables with equal texts the selected one
    // is removed.
    const auto found = std::find_if(metas.begin(), metas.end(),
                                    [variable](const std::unique_ptr<CMetaVariable>& entry) { return entry.get() == variable; });
    // The row goes before the variable, so no row is left with a pointer to freed memory.
    delete row;
    if (found != metas.end())
        metas.erase(found);
}
