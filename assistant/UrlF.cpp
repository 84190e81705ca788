/*
 * Builds the quick-folder panel: one NameButton per slot from QuickSlots::folderSlots, three to a
 * row, captioned from config.ini on load and opening the slot's target when clicked.
 */
#include "UrlF.h"
#include "forms.h"
#include "kuaijie2.h"
#include "namebutton.h"
#include "quickslots.h"

namespace Teskarn {
UrlF::UrlF()
    : QuickPanel({formName(), QStringLiteral("快捷文件夹"), QSizeF(2595, 720), QRectF(2480, -45, 90, 225)})
{
    setFont(QFont(QStringLiteral("微软雅黑")));
    const double lefts[] = {30, 835, 1640};
    const QList<int>& slotNumbers = QuickSlots::folderSlots();
    for (int index = 0; index < slotNumbers.size(); ++index) {
        const int slot = slotNumbers.at(index);
        auto* button = new NameButton(this);
        button->setObjectName(QStringLiteral("cmd%1").arg(slot));
        button->setAutoDefault(false);
        // Indexes 0–2 form the top row; the rest form a row at 350. For example, index 4 lands at
        // left 835, top 350.
        placeControl(button, QRectF(lefts[index % 3], index < 3 ? 0 : 350, 820, 350));
        connect(button, &QPushButton::clicked, this, [slot] { cmd_Click(slot); });
        m_cmd.insert(slot, button);
    }
}

void UrlF::Form_Load()
{
    prepare();
    const IniFile::Values stored = ReadConfigValues();
    for (auto it = m_cmd.cbegin(); it != m_cmd.cend(); ++it)
        it.value()->setName(QuickSlots::folderName(it.key()).in(stored));
}

void UrlF::cmd_Click(int slot)
{
    // The target is read at click time; with none, kuaijie2 opens. Either way the panel unloads.
    const QString target = QuickSlots::folderTarget(slot).read();
    if (!target.isEmpty())
        openTarget(Forms::loaded<UrlF>(), target);
    else
        Forms::showModeless<kuaijie2>();
    Forms::unload<UrlF>();
}
}
