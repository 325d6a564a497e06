#include "Schema.h"

#include "Db.h"
#include "DbError.h"
#include "core/Cp1250.h"

#include <QFile>

namespace vuzuda::db {

namespace {

// Scripts are decoded from CP1250; a file that cannot be opened throws before anything is
// executed.
QString readScript(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Cannot open file %1").arg(path));
    return core::Cp1250::decode(f.readAll());
}

bool tableMissing(Db& db, const QString& table) {
    // An empty result means no table matched the name.
    return db.query(QStringLiteral("show tables like '%1'").arg(table)).empty();
}

bool lacksColumn(Db& db, const QString& table, const QString& column) {
    // "limit 1,0" returns no rows, but the result still carries the column names, so the column is
    // tested without reading data.
    return !db.query(QStringLiteral("select * from %1 limit 1,0").arg(table)).hasField(column);
}

// Rows of "show columns": field name -> type.
bool showColumnsHas(Db& db, const QString& table, const QString& field, QString* type = nullptr) {
    // Rows are scanned to the end; the field name is compared case-insensitively and the type is
    // filled in only when the field is found.
    Query q = db.query(QStringLiteral("show columns from %1").arg(table));
    for (; !q.eof(); q.next()) {
        if (q.text(QStringLiteral("field")).compare(field, Qt::CaseInsensitive) == 0) {
            if (type)
                *type = q.text(QStringLiteral("type"));
            return true;
        }
    }
    return false;
}

QString sqliteTableSql(Db& db, const QString& table) {
    // The CREATE statement stored for the table, or empty text when there is no such table, in
    // which case each contains() test below fails.
    return db.query(QStringLiteral("select sql from sqlite_master where name = '%1'").arg(table))
        .text(QStringLiteral("sql"));
}

} // namespace

void Schema::localChecks(Db& local) {
    if (local
            .query(QStringLiteral(
                "SELECT name FROM PRAGMA_TABLE_INFO('nnavesky_nast') where name = 'druhy_rlp'"))
            .empty())
        local.exec(QStringLiteral("alter table nnavesky_nast add druhy_rlp char(255)"));

    // The test looks for the name in double quotes, the form in which the alter below writes it
    // into the stored CREATE text.
    if (!sqliteTableSql(local, QStringLiteral("nnavesky_nast")).contains(QStringLiteral("\"obsahqr\"")))
        local.exec(QStringLiteral("alter table nnavesky_nast add column \"obsahqr\" CHAR(255) default ''"));

    // Both tables get vzor together, decided by nnavesky's CREATE text alone.
    if (!sqliteTableSql(local, QStringLiteral("nnavesky")).contains(QStringLiteral("\"vzor\""))) {
        local.exec(QStringLiteral("alter table nnavesky add column \"vzor\" CHAR(50) not null default ''"));
        local.exec(
            QStringLiteral("alter table nnavesky_tisk add column \"vzor\" CHAR(50) not null default ''"));
    }
    // Number lookups read ranges of these (a very old register may lack the columns).
    const QString register_ = sqliteTableSql(local, QStringLiteral("nnavesky_tisk"));
    // An index is made only for a column found in the register's CREATE text; IF NOT EXISTS keeps
    // the step harmless on later starts.
    for (const char* column : {"ccislo", "cislo"})
        if (register_.contains(QStringLiteral("\"%1\"").arg(QLatin1String(column))))
            local.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON nnavesky_tisk (%1)")
                           .arg(QLatin1String(column)));
    // The register window and its gap check read one branch's date range.
    if (register_.contains(QLatin1String("\"stredisko\"")) && register_.contains(QLatin1String("\"tisk\"")))
        local.exec(QStringLiteral(
            "CREATE INDEX IF NOT EXISTS stredisko_tisk ON nnavesky_tisk (stredisko, tisk, ccislo)"));
}

void Schema::ensureCenikcjIndex(Db& local) {
    static const QString create = QStringLiteral("CREATE INDEX \"idruh\" ON \"cenikcj\" (\"DRUH\" ASC)");
    bool none = false;
    bool unique = false;
    {
        // The statement must be finished before the index changes (SQLite locks the table).
        Query q = local.query(QStringLiteral("PRAGMA index_list(cenikcj)"));
        // Only the first row of the index list is read: no rows means cenikcj has no index, and
        // that row's unique flag "1" decides the rebuild.
        none = q.empty();
        unique = q.text(QStringLiteral("unique")) == QLatin1String("1");
    }
    // A table whose first index is not unique is left as it is.
    if (none) {
        local.exec(create);
    } else if (unique) {
        // A unique index on the species number is replaced by a plain one.
        local.exec(QStringLiteral("drop index if exists idruh"));
        local.exec(create);
    }
}

void Schema::migrateShared(Db& main, const QString& programFolder, const QString& workstation,
                           const Hooks& hooks) {
    // Tables created from the delivered scripts.
    if (tableMissing(main, QStringLiteral("nnavesky_vzory_ver")))
        main.exec(readScript(programFolder + QStringLiteral("sql/nnavesky_vzory_ver.sql")));
    if (tableMissing(main, QStringLiteral("nnavesky_smes")))
        main.exec(readScript(programFolder + QStringLiteral("nnavesky_smes.sql")));
    if (tableMissing(main, QStringLiteral("nnavesky_smes_tisk")))
        main.exec(readScript(programFolder + QStringLiteral("nnavesky_smes_tisk.sql")));

    // Tables the program creates itself.
    if (tableMissing(main, QStringLiteral("nnavesky_dod")))
        main.exec(QStringLiteral("CREATE TABLE `nnavesky_dod` (\n"
                                 " `id` int(6) NOT NULL AUTO_INCREMENT, \n"
                                 " `dodavatel1` varchar(100) DEFAULT NULL, \n"
                                 " `dodavatel2` varchar(100) DEFAULT NULL, \n"
                                 " `regcislo` varchar(8) DEFAULT NULL, \n"
                                 " `filialka` char(1) DEFAULT NULL, \n"
                                 " `zemevyroby` varchar(25) DEFAULT NULL, \n"
                                 " `czbio` varchar(3) DEFAULT NULL, \n"
                                 " `pc` char(2) DEFAULT NULL, \n"
                                 "PRIMARY KEY (`id`)\n"
                                 ") ENGINE=InnoDB AUTO_INCREMENT=1 DEFAULT CHARSET=cp1250;"));
    if (tableMissing(main, QStringLiteral("nnavesky_smes_dlouha")))
        main.exec(QStringLiteral("CREATE TABLE `nnavesky_smes_dlouha` (\n"
                                 " `id` int(6) NOT NULL AUTO_INCREMENT, \n"
                                 " `nnavesky_id` int(6) DEFAULT 0, \n"
                                 " `text` varchar(11000) DEFAULT \"\", \n"
                                 "PRIMARY KEY (`id`)\n"
                                 ") ENGINE=InnoDB AUTO_INCREMENT=1 DEFAULT CHARSET=cp1250;"));
    // Creating the table and importing templates happen in the same start only, so the import hook
    // runs at most once per database.
    if (tableMissing(main, QStringLiteral("nnavesky_vzory"))) {
        main.exec(QStringLiteral("create table nnavesky_vzory (\n"
                                 " `id` int(6) NOT NULL AUTO_INCREMENT, \n"
                                 " `popis` varchar(50) NOT NULL DEFAULT \"\", \n"
                                 " `oznaceni` varchar(50) NOT NULL DEFAULT \"\", \n"
                                 " `bmp` mediumblob, \n"
                                 " `fr3` mediumtext, \n"
                                 " `zrusena` char(1) NOT NULL DEFAULT \"N\", \n"
                                 "PRIMARY KEY (`id`)\n"
                                 ") ENGINE=MyISAM DEFAULT CHARSET=cp1250;"));
        if (hooks.importTemplates)
            hooks.importTemplates();
    }

    // Templates chosen per workstation; a row without its template text is of no use.
    if (lacksColumn(main, QStringLiteral("nnavesky_vzory"), QStringLiteral("pc_vzory")))
        main.exec(QStringLiteral("alter table nnavesky_vzory add pc_vzory varchar(255) default \"\""));
    // Looked up first, so a database without such rows is only read.
    if (!main.query(QStringLiteral("select id from nnavesky_vzory where isnull(fr3) limit 1")).empty())
        main.exec(QStringLiteral("delete from nnavesky_vzory where isnull(fr3)"));
    // The cache is rebuilt at every start, after rows without template text are gone.
    if (hooks.rebuildCache)
        hooks.rebuildCache();

    // Columns of the label tables, added to both tables together.
    const QString nn = QStringLiteral("nnavesky");
    const QString nt = QStringLiteral("nnavesky_tisk");
    // Adds one definition to both label tables; the probe checks nnavesky only, so both tables are
    // expected to gain columns together.
    auto both = [&](const QString& definition) {
        main.exec(QStringLiteral("alter table nnavesky add %1").arg(definition));
        main.exec(QStringLiteral("alter table nnavesky_tisk add %1").arg(definition));
    };
    if (lacksColumn(main, nn, QStringLiteral("stredisko")))
        both(QStringLiteral("stredisko char(1) default \"\""));
    if (lacksColumn(main, nn, QStringLiteral("expirace")))
        both(QStringLiteral("expirace date default null"));
    if (lacksColumn(main, nn, QStringLiteral("ean")))
        both(QStringLiteral("ean varchar(25) default \"\""));
    // csdruh1 stands for the whole set: its absence adds csdruh1 to csdruh10 to each table, twenty
    // alters in all.
    if (lacksColumn(main, nn, QStringLiteral("csdruh1"))) {
        for (const QString& t : {nn, nt})
            for (int n = 1; n <= 10; ++n)
                main.exec(QStringLiteral("alter table %1 add csdruh%2 int(5) default 0").arg(t).arg(n));
    }

    // The old weight width. Only this database's column counts: a column of another
    // database on the same server must not decide (nor hide) the widening here.
    {
        // With no such column no row comes back and integer() reads 0, so nothing is changed; a
        // width of exactly 10 widens both tables to 30.
        const qint64 width =
            main.query(QStringLiteral(
                           "SELECT  character_maximum_length FROM information_schema.columns WHERE "
                           "table_schema = database() AND table_name = \"nnavesky\" AND column_name = "
                           "\"hmotnost1\""))
                .integer(QStringLiteral("character_maximum_length"));
        if (width == 10) {
            main.exec(QStringLiteral("alter table nnavesky modify hmotnost1 varchar(30) default 0"));
            main.exec(QStringLiteral("alter table nnavesky_tisk modify hmotnost1 varchar(30) default 0"));
        }
    }

    // Mixture components 11 to 20.
    for (const QString& t : {QStringLiteral("nnavesky_smes"), QStringLiteral("nnavesky_smes_tisk")}) {
        // Unlike the label tables, each mixture table is probed for csdruh11 on its own.
        if (lacksColumn(main, t, QStringLiteral("csdruh11")))
            for (int n = 11; n <= 20; ++n)
                main.exec(QStringLiteral("alter table %1 add csdruh%2 int(5) default 0").arg(t).arg(n));
    }

    // Applicant, use and template columns, tested per table.
    for (const QString& t : {nn, nt}) {
        // dodavatel1 is the probe for all three applicant columns, added in one alter.
        if (lacksColumn(main, t, QStringLiteral("dodavatel1")))
            main.exec(QStringLiteral("alter table %1 add dodavatel1 varchar(100) default \"\",\n"
                                     "add dodavatel2 varchar(100) default \"\",\n"
                                     "add dodavatel3 varchar(100) default \"\"")
                          .arg(t));
        if (lacksColumn(main, t, QStringLiteral("vyuziti")))
            main.exec(QStringLiteral("alter table %1 add vyuziti varchar(50) default \"\"").arg(t));
        if (lacksColumn(main, t, QStringLiteral("vzor")))
            main.exec(QStringLiteral("alter table %1 add vzor varchar(50) default \"\"").arg(t));
    }

    // Settings and applicant tables.
    QString type;
    // Only a regcislo of exactly varchar(4) is widened to 8 characters; any other type is left
    // alone.
    if (showColumnsHas(main, QStringLiteral("nnavesky_nast"), QStringLiteral("regcislo"), &type) &&
        type.compare(QLatin1String("varchar(4)"), Qt::CaseInsensitive) == 0)
        main.exec(QStringLiteral("alter table nnavesky_nast MODIFY regcislo VARCHAR(8);"));
    if (!showColumnsHas(main, QStringLiteral("nnavesky_nast"), QStringLiteral("dodavatel3")))
        main.exec(QStringLiteral("alter table nnavesky_nast add `dodavatel3` varchar(100) default \"\""));
    if (!showColumnsHas(main, QStringLiteral("nnavesky_dod"), QStringLiteral("dodavatel3")))
        main.exec(QStringLiteral("alter table nnavesky_dod add `dodavatel3` varchar(100) default \"\""));
    // Name and definition pairs, each added only when show columns does not list the name.
    const struct {
        const char* name;
        const char* definition;
    } nastColumns[] = {
        {"druhy_smesi", "varchar(50) default \"\""},
        {"pc", "char(2) default \"00\""},
        {"druhy_rlp", "varchar(255) default \"\""},
        {"obsahqr", "varchar(255) default \"\""},
    };
    for (const auto& c : nastColumns) {
        const QString name = QString::fromLatin1(c.name);
        if (!showColumnsHas(main, QStringLiteral("nnavesky_nast"), name))
            main.exec(QStringLiteral("alter table nnavesky_nast add `%1` %2")
                          .arg(name, QString::fromLatin1(c.definition)));
    }

    // Number lookups of a large register read ranges of these indexes; the upload of offline
    // prints looks for the same "ccislo" index.
    for (const char* column : {"ccislo", "cislo"}) {
        const QString name = QString::fromLatin1(column);
        // The key name is bound as a parameter, and the index is named after its column, so the
        // probe finds it on later starts.
        if (main.query(QStringLiteral("show index from nnavesky_tisk where key_name = ?"), {name}).empty())
            main.exec(QStringLiteral("CREATE INDEX %1 ON nnavesky_tisk (%1)").arg(name));
    }
    // The register window and its gap check read one branch's date range; with the numbers in
    // the index the check reads the index alone.
    if (main.query(QStringLiteral("show index from nnavesky_tisk where key_name = ?"),
                   {QStringLiteral("stredisko_tisk")})
            .empty())
        main.exec(QStringLiteral("CREATE INDEX stredisko_tisk ON nnavesky_tisk (stredisko, tisk, ccislo)"));
    // One row per number series: writing a batch holds it, so two workstations never
    // write the same numbers (a row lock holds in a replicated cluster too).
    if (tableMissing(main, QStringLiteral("nnavesky_rada")))
        main.exec(QStringLiteral("create table nnavesky_rada (\n"
                                 " `predcisli` varchar(12) NOT NULL, \n"
                                 " `posledni` varchar(12) DEFAULT \"\", \n"
                                 " `zmeneno` datetime DEFAULT NULL, \n"
                                 "PRIMARY KEY (`predcisli`)\n"
                                 ") ENGINE=InnoDB DEFAULT CHARSET=cp1250"));

    // This workstation's settings row, copied from workstation "00".
    if (main.query(QStringLiteral("select * from nnavesky_nast where pc = ?"), {workstation}).empty()) {
        // The row of workstation "00" is copied through a temporary table, so that its id and pc
        // can be changed before the insert.
        main.exec(
            QStringLiteral("create temporary table _nnavnast select * from nnavesky_nast where pc = \"00\""));
        // id 0 in an AUTO_INCREMENT column makes MySQL assign a new id on insert instead of
        // repeating the id of the "00" row.
        main.exec(QStringLiteral("update _nnavnast set id = 0, pc = ?"), {workstation});
        // Without a "00" row the temporary table is empty and no settings row is added.
        main.exec(QStringLiteral("insert into nnavesky_nast select *  from _nnavnast"));
    }
}

void Schema::offlineLocalFixes(Db& local, const Hooks& hooks) {
    // The first settings row's id, or 0 when the table is empty.
    const qint64 id =
        local.query(QStringLiteral("select * from nnavesky_nast limit 1")).integer(QStringLiteral("id"));
    if (id == 0) {
        local.exec(QStringLiteral("insert into nnavesky_nast (pc) values ('00')"));
    } else {
        // The row kept is marked as workstation "00", and every other row is deleted, leaving
        // exactly one settings row.
        local.exec(QStringLiteral("update nnavesky_nast set pc = '00' where id = ?"), {id});
        local.exec(QStringLiteral("delete from nnavesky_nast where id <> ?"), {id});
    }
    local.exec(QStringLiteral("delete from nnavesky_vzory where fr3 IS NULL"));
    // Any template chosen for some workstation becomes chosen for "00" alone.
    local.exec(QStringLiteral("update nnavesky_vzory set pc_vzory = '00;' where pc_vzory <> ''"));
    local.exec(QStringLiteral("update nnavesky_dod set pc = '00'"));
    if (hooks.rebuildCache)
        hooks.rebuildCache();
}

} // namespace vuzuda::db
