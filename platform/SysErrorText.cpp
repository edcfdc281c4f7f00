#include "platform/SysErrorText.h"
#include <cerrno>

QString SysErrorText(int lErr)
{
    switch (lErr) {
    case 0: return QStringLiteral("この操作を正しく終了しました。");
    case EPERM: return QStringLiteral("この操作は許可されていません。");
    case ENOENT: return QStringLiteral("指定されたファイルまたはフォルダーが見つかりません。");
    case EIO: return QStringLiteral("I/O デバイス エラーです。");
    case EBADF: return QStringLiteral("ハンドルが無効です。");
    case EAGAIN: return QStringLiteral("リソースが一時的に使用できません。もう一度やり直してください。");
    case ENOMEM: return QStringLiteral("このコマンドを実行するのに十分な記憶域がありません。");
    case EACCES: return QStringLiteral("アクセスが拒否されました。");
    case EBUSY: return QStringLiteral("ファイルは別のプロセスが使用中のため、アクセスできません。");
    case EEXIST: return QStringLiteral("既に存在するファイルを作成することはできません。");
    case EXDEV: return QStringLiteral("ファイルを別のディスク ドライブに移動できません。");
    case ENOTDIR: return QStringLiteral("指定されたパスが見つかりません。");
    case EISDIR: return QStringLiteral("指定された名前はフォルダーです。");
    case EINVAL: return QStringLiteral("パラメーターが間違っています。");
    case ENFILE:
    case EMFILE: return QStringLiteral("開いているファイルが多すぎます。");
    case ETXTBSY: return QStringLiteral("ファイルは実行中のプログラムが使用しています。");
    case EFBIG: return QStringLiteral("ファイルが大きすぎます。");
    case ENOSPC: return QStringLiteral("ディスクに十分な空き領域がありません。");
    case EROFS: return QStringLiteral("メディアは書き込み禁止になっています。");
    case ENAMETOOLONG: return QStringLiteral("ファイル名または拡張子が長すぎます。");
    case ELOOP: return QStringLiteral("シンボリック リンクの階層が深すぎます。");
    case ENOTEMPTY: return QStringLiteral("フォルダーが空ではありません。");
    case EDQUOT: return QStringLiteral("ディスク クォータを超えました。");
    case ESTALE: return QStringLiteral("ネットワーク上のファイルが使用できなくなりました。");
    default: return QStringLiteral("システム エラー (番号 %1) が発生しました。").arg(lErr);
    }
}
