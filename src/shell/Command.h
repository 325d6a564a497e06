#pragma once
// The command map of the main window: every menu item, button and hot key as one
// value, with its caption and the control name its widget carries.

#include <QList>
#include <QString>

namespace vuzuda::shell {

enum class Command {
    // "Hlavní"
    SeedTab,
    PotatoTab,
    MixtureTab,
    Register,
    MonthlyList,
    MainQuit,
    // "Servis"
    AppSettings,
    TextNoPackaging,
    TextDangerousPackaging,
    TextSafePackaging,
    TextReturnablePackaging,
    TextGmo,
    TextOther,
    LabelPrinter,
    OtherPrinter,
    FilterMyTemplates,
    ResetTemplatesAndPrinters,
    ReplicaRefresh,
    WarnOldReplica,
    WarnRegNumbers,
    NoPrintWithoutOwnNumbers,
    VersionCheck,
    // "Pomoc"
    HelpSummary,
    HelpChanges,
    // "Konec"
    Quit,
    // record side
    NewRecord,
    ClearForm,
    NewFromLastPrinted,
    NewFromChosenPrinted,
    Print,
    PrintNonOfficial,
    LookupSeedLotPP,
    LookupPotatoLot,
    LookupSeedLotSK,
    LookupMixtureLot,
    SecondTreatment,
    MixtureList,
    // template side
    Preview,
    NewTemplate,
    CloneTemplate,
    ScanTemplate,
    ChooseTemplate,
    ActivateTemplate,
    AddToMyTemplates,
    RemoveFromMyTemplates,
    RenameTemplate,
    TemplateOrder,
    // keyboard
    ServiceHotKey,
};

struct CommandInfo {
    Command command;
    QString caption;
    QString control;        // objectName of the menu item or button; empty when another module owns it
    bool checkable = false; // a stored check item of section "TForm1"
    bool initiallyChecked = false;
};

class Commands {
public:
    static const CommandInfo& info(Command command);
    static const QList<CommandInfo>& all();
    // Key of a stored check item in section "TForm1".
    static QString checkKey(Command command) { return info(command).control + QStringLiteral("_Checked"); }
};

} // namespace vuzuda::shell
