<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en_US">
<context>
    <name>QKStringTable</name>
    <message>
        <source>Input new records or have a rest please.</source>
        <translation>请录入新条目，或者休息一下吧。</translation>
    </message>
    <message>
        <source>Easy start up: <byte value="xd"/> 1) Input content: F10 key;<byte value="xd"/> 2) Select learning method: F10 key;<byte value="xd"/> 3) Answer computer: &quot;Forgot&quot; or &quot;Remember&quot; button.<byte value="xd"/> Exit: &apos;ESE&apos; Key or ALT+F4 keys. <byte value="xd"/> Please view operation manual for Detailed operation guide. The manual is located in this software folder, name is &quot;QKLexorad Operation Guide.doc&quot; and &quot;QKLexorad Operation Guide.pdf&quot;.</source>
        <translation>快速入门：<byte value="xd"/> 1) 录入内容：按 F10 键；<byte value="xd"/> 2) 选择学习方式：按 F10 键；<byte value="xd"/> 3) 回答电脑的提问：点击“忘记”或“记得”按钮。<byte value="xd"/> 退出：按 Esc 键或 ALT+F4 键。<byte value="xd"/> 详细操作说明请参阅操作手册。手册位于本软件文件夹中，文件名为“QKLexorad Operation Guide.doc”和“QKLexorad Operation Guide.pdf”。</translation>
    </message>
    <message>
        <source>For functioning, please close this application and re-open it.</source>
        <translation>请关闭本程序后重新打开，设置才会生效。</translation>
    </message>
    <message>
        <source>QK reminder time stage management. <byte value="xd"/>   You can define your own learning stages here, <byte value="xd"/>   QK suggest you refer to Ebbinghaus curve, <byte value="xd"/>   but generally individual&apos;s situation is different, <byte value="xd"/>    so you&apos;d better create your own set of time stage control.<byte value="xd"/>    Attention: Time zero point is 1899-12-30 0:0:0 .</source>
        <translation>QK 复习阶段管理。<byte value="xd"/>   您可以在这里自定义自己的复习阶段，<byte value="xd"/>   QK 建议参考艾宾浩斯遗忘曲线，<byte value="xd"/>   但每个人的情况一般各不相同，<byte value="xd"/>    所以最好建立一套适合自己的复习阶段。<byte value="xd"/>    注意：时间零点为 1899-12-30 0:0:0。</translation>
    </message>
    <message>
        <source>Error! Can not open file to read!</source>
        <translation>错误！无法打开要读取的文件！</translation>
    </message>
    <message>
        <source>It&apos;s better to learn less than 50 items one time.<byte value="xd"/> Input them from OpenFile button, and edit contents in Memo, <byte value="xd"/>  Click Input button to input them into system. <byte value="xd"/>  Then you can begin to learn.</source>
        <translation>每次最好学习少于 50 个条目。<byte value="xd"/> 可以用“打开”按钮从文件导入，并在文本框中编辑内容，<byte value="xd"/>  再点击“保存”按钮把它们录入系统，<byte value="xd"/>  然后就可以开始学习了。</translation>
    </message>
    <message>
        <source>Idel milliseconds (200-5000, default:1000)</source>
        <translation>停顿毫秒数（200-5000，默认：1000）</translation>
    </message>
    <message>
        <source>Set idle milliseconds</source>
        <translation>设置停顿毫秒数</translation>
    </message>
    <message>
        <source>&lt;&lt;QKLexoradInstallation.avi&gt;&gt; - Installation guide, <byte value="xd"/>&lt;&lt;QKLexoradSimpleOperation.avi&gt;&gt; - Simple startup guide, <byte value="xd"/>&lt;&lt;QKLexoradAdvancedOperation.avi&gt;&gt; - Advance operation guide, <byte value="xd"/>&lt;&lt;QKLexorad Operation Guide.doc&gt;&gt; - detailed technical guide <byte value="xd"/>can be found in &quot;software folder\Doc&quot;, <byte value="xd"/>or please contact the author for other operation issues: <byte value="xd"/></source>
        <translation>“QKLexoradInstallation.avi”——安装指南，<byte value="xd"/>“QKLexoradSimpleOperation.avi”——快速入门指南，<byte value="xd"/>“QKLexoradAdvancedOperation.avi”——高级操作指南，<byte value="xd"/>“QKLexorad Operation Guide.doc”——详细技术指南，<byte value="xd"/>均位于“软件文件夹\Doc”中；<byte value="xd"/>其他操作问题请联系作者：<byte value="xd"/></translation>
    </message>
    <message>
        <source>Speed:(50-300, default:150)</source>
        <translation>语速（50-300，默认：150）</translation>
    </message>
    <message>
        <source>Set speaking speed</source>
        <translation>设置朗读语速</translation>
    </message>
    <message>
        <source>Error! Cannot open one of two data files (.wrd or .stg)! Select User operation failed! Please check data files or create a new one.</source>
        <translation>错误！两个数据文件（.wrd 或 .stg）中有一个无法打开！选择用户数据文件失败！请检查数据文件，或者新建一套。</translation>
    </message>
    <message>
        <source>Error! Cannot Create data files!</source>
        <translation>错误！无法创建数据文件！</translation>
    </message>
    <message>
        <source>for professional IT environment security service. </source>
        <translation>，以获得专业的 IT 环境安全服务。</translation>
    </message>
    <message>
        <source>Error: Cannot initialize COM! <byte value="xd"/>Please check your computer system&apos;s integrity, fix problems and try again. <byte value="xd"/> Or Contact </source>
        <translation>错误：无法初始化 COM！<byte value="xd"/>请检查计算机系统是否完好，排除问题后重试。<byte value="xd"/> 或者联系 </translation>
    </message>
    <message>
        <source>No parameters specified, please open an old user data file or create a new one.</source>
        <translation>启动时未指定用户数据文件，请打开已有的用户数据文件，或者新建一个。</translation>
    </message>
    <message>
        <source>Error: COM server initialization failed, can not speak!</source>
        <translation>错误：COM 服务器初始化失败，无法朗读！</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Are You Sure?</source>
        <translation>您确定吗？</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>查找</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Error! Can not open one of two data files (.wrd or .stg)! Select User operation failed! Please check data files or create a new one.</source>
        <translation>错误！两个数据文件（.wrd 或 .stg）中有一个无法打开！选择用户数据文件失败！请检查数据文件，或者新建一套。</translation>
    </message>
    <message>
        <source>Error! Invalid data file path name! Parameter ignored!</source>
        <translation>错误！数据文件路径名无效！已忽略该参数！</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>the QK Lexorad project (see the README of your copy for where to reach us) </source>
        <translation>QK Lexorad 项目（联系方式见您这份副本中的 README 文件）</translation>
    </message>
</context>
<context>
    <name>TFormInputManager</name>
    <message>
        <source>Input Words</source>
        <translation>录入条目</translation>
    </message>
    <message>
        <source>Stage List</source>
        <translation>阶段列表</translation>
    </message>
    <message>
        <source>Words Limit:</source>
        <translation>新词上限:</translation>
    </message>
    <message>
        <source>New words per input limitation, 0 for no limitation</source>
        <translation>每次录入的新条目数上限，0 表示不限</translation>
    </message>
    <message>
        <source>Inputed:</source>
        <translation>已录入:</translation>
    </message>
    <message>
        <source>Word count of last input</source>
        <translation>上次录入的条目数</translation>
    </message>
    <message>
        <source>&amp;OpenFile</source>
        <translation>打开(&amp;O)</translation>
    </message>
    <message>
        <source>Input items from file (Common items was stored at software folder\Dictionary)</source>
        <translation>从文件录入条目（常用条目存放在“软件文件夹\Dictionary”中）</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <source>Save items into system and files, and invalid items would not be recorded.</source>
        <translation>将条目存入系统和文件，无效的条目不会被录入。</translation>
    </message>
    <message>
        <source>&amp;ViewRecords</source>
        <translation>查看条目(&amp;V)</translation>
    </message>
    <message>
        <source>View recent 1000 records</source>
        <translation>查看最近要复习的 1000 个条目</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>退出(&amp;X)</translation>
    </message>
    <message>
        <source>Return to main form</source>
        <translation>返回主窗口</translation>
    </message>
    <message>
        <source>Data format: Words [TAB] Questions [TAB] Answers [TAB] NextTime [TAB] NextStage</source>
        <translation>数据格式：拼写 [TAB] 问题 [TAB] 答案 [TAB] 下次复习时间 [TAB] 下一阶段</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>复制(&amp;C)</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>剪切(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>粘贴(&amp;P)</translation>
    </message>
    <message>
        <source>Select&amp;All</source>
        <translation>全选(&amp;A)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>txt (*.txt)</source>
        <translation>文本文件 (*.txt)</translation>
    </message>
    <message>
        <source>all (*)</source>
        <translation>所有文件 (*)</translation>
    </message>
    <message>
        <source>Line %1 of %2 is not %3 text. Choose the encoding the file is written in:</source>
        <translation>%2 的第 %1 行不是 %3 文本。请选择该文件所用的编码：</translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>The answers since the last save could not be kept in a journal either: going on without saving loses them. Save the set under another name, try again, go on without saving, or go back to the program?</source>
        <translation>上次保存以来的答题记录也未能写入日志：不保存而继续将会丢失它们。要将文件组另存为其他名称、重试、不保存而继续，还是返回程序？</translation>
    </message>
    <message>
        <source>Try again, save the set under another name, go on without saving (the answers stay in the journal beside the set and come back when it is next opened), or go back to the program?</source>
        <translation>要重试、将文件组另存为其他名称、不保存而继续（答题记录保留在文件组旁的日志中，下次打开时会恢复），还是返回程序？</translation>
    </message>
    <message>
        <source>Save User Data Files As</source>
        <translation>用户数据文件另存为</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>总数:</translation>
    </message>
    <message>
        <source>Current:</source>
        <translation>当前:</translation>
    </message>
    <message>
        <source>Spelling:</source>
        <translation>拼写:</translation>
    </message>
    <message>
        <source>Learned:</source>
        <translation>已掌握:</translation>
    </message>
    <message>
        <source>Question:</source>
        <translation>问题:</translation>
    </message>
    <message>
        <source>Set Locale:</source>
        <translation>设置语言:</translation>
    </message>
    <message>
        <source>Meaning:</source>
        <translation>释义:</translation>
    </message>
    <message>
        <source>RecentStage</source>
        <translation>当前阶段</translation>
    </message>
    <message>
        <source>RecentTime</source>
        <translation>复习时间</translation>
    </message>
    <message>
        <source>Spelling Memo</source>
        <translation>拼写框</translation>
    </message>
    <message>
        <source>Question Memo</source>
        <translation>问题框</translation>
    </message>
    <message>
        <source>Meaning Memo</source>
        <translation>释义框</translation>
    </message>
    <message>
        <source>Sear&amp;ch</source>
        <translation>查找(&amp;C)</translation>
    </message>
    <message>
        <source>Search words in Spell Memo and display it in Spelling Memo and Meaning Memo</source>
        <translation>查找拼写框中的文字，并在拼写框和释义框中显示找到的条目</translation>
    </message>
    <message>
        <source>Re-&amp;Write</source>
        <translation>改写(&amp;W)</translation>
    </message>
    <message>
        <source>Re-Write a record according to current data in three Memos</source>
        <translation>按三个文本框中的当前内容改写这一条目</translation>
    </message>
    <message>
        <source>S&amp;ave</source>
        <translation>保存(&amp;A)</translation>
    </message>
    <message>
        <source>Save working data to avoid accidental lost</source>
        <translation>保存学习数据，以防意外丢失</translation>
    </message>
    <message>
        <source>&amp;Speak</source>
        <translation>朗读(&amp;S)</translation>
    </message>
    <message>
        <source>Speak with words/sentences/pharagraphs stored in current Spelling Memo</source>
        <translation>朗读拼写框中当前的单词/句子/段落</translation>
    </message>
    <message>
        <source>ShowSp&amp;ell</source>
        <translation>显示拼写(&amp;E)</translation>
    </message>
    <message>
        <source>Show current Spelling</source>
        <translation>显示当前条目的拼写</translation>
    </message>
    <message>
        <source>Show&amp;Meaning</source>
        <translation>显示释义(&amp;M)</translation>
    </message>
    <message>
        <source>Show current meaning</source>
        <translation>显示当前条目的释义</translation>
    </message>
    <message>
        <source>&amp;Forgot</source>
        <translation>忘记(&amp;F)</translation>
    </message>
    <message>
        <source>Record you forgot this item</source>
        <translation>记为忘记：这一条目没有记住</translation>
    </message>
    <message>
        <source>&amp;Remembered</source>
        <translation>记得(&amp;R)</translation>
    </message>
    <message>
        <source>Record you remembered this item, it will appear again when next time stage reach</source>
        <translation>记为记得：到了下一复习阶段的时间，这一条目会再次出现</translation>
    </message>
    <message>
        <source>&amp;GoodRemembered</source>
        <translation>牢记(&amp;G)</translation>
    </message>
    <message>
        <source>Record you remembered this item permanantely,  it might not appear anymore, but be stored in system</source>
        <translation>记为牢记：这一条目已永久记住，可能不会再出现，但仍保存在系统中</translation>
    </message>
    <message>
        <source>&amp;Delete It</source>
        <translation>删除(&amp;D)</translation>
    </message>
    <message>
        <source>In spite of if remembered or not, delete this record from system, if you need it, you must re-input it again using Input New Record button</source>
        <translation>无论是否记得，都将这一条目从系统中删除；如果以后还需要，必须用“录入新条目”按钮重新录入</translation>
    </message>
    <message>
        <source>&amp;Input New Record</source>
        <translation>录入新条目(&amp;I)</translation>
    </message>
    <message>
        <source>Input new records into this system</source>
        <translation>向系统录入新条目</translation>
    </message>
    <message>
        <source>Set Background &amp;Color</source>
        <translation>设置背景颜色(&amp;C)</translation>
    </message>
    <message>
        <source>Set &amp;Font Size</source>
        <translation>设置字号(&amp;F)</translation>
    </message>
    <message>
        <source>En&amp;large</source>
        <translation>放大(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>复制(&amp;C)</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>退出(&amp;X)</translation>
    </message>
    <message>
        <source>Exit this application</source>
        <translation>退出本程序</translation>
    </message>
    <message>
        <source>Change Background Image</source>
        <translation>更换背景图片</translation>
    </message>
    <message>
        <source>All (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf)</source>
        <translation>所有图片 (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf)</translation>
    </message>
    <message>
        <source>JPEG Image File (*.jpg)</source>
        <translation>JPEG 图像文件 (*.jpg)</translation>
    </message>
    <message>
        <source>JPEG Image File (*.jpeg)</source>
        <translation>JPEG 图像文件 (*.jpeg)</translation>
    </message>
    <message>
        <source>Bitmaps (*.bmp)</source>
        <translation>位图 (*.bmp)</translation>
    </message>
    <message>
        <source>Icons (*.ico)</source>
        <translation>图标 (*.ico)</translation>
    </message>
    <message>
        <source>Enhanced Metafiles (*.emf)</source>
        <translation>增强型图元文件 (*.emf)</translation>
    </message>
    <message>
        <source>Metafiles (*.wmf)</source>
        <translation>图元文件 (*.wmf)</translation>
    </message>
    <message>
        <source>Se&amp;ttings</source>
        <translation>设置(&amp;T)</translation>
    </message>
    <message>
        <source>Startup Tip</source>
        <translation>启动提示</translation>
    </message>
    <message>
        <source>&amp;Manage Circle Time Stages</source>
        <translation>管理复习阶段(&amp;M)</translation>
    </message>
    <message>
        <source>Mange learning relative circle time design</source>
        <translation>安排学习所用的复习周期时间</translation>
    </message>
    <message>
        <source>Set &amp;Idle Milliseconds (Show mode)</source>
        <translation>设置停顿毫秒数（自动播放）(&amp;I)</translation>
    </message>
    <message>
        <source>Set Speak S&amp;peed</source>
        <translation>设置朗读语速(&amp;P)</translation>
    </message>
    <message>
        <source>Choose &amp;Voice</source>
        <translation>选择朗读语音(&amp;V)</translation>
    </message>
    <message>
        <source>Reset Form Size</source>
        <translation>恢复窗口大小</translation>
    </message>
    <message>
        <source>Set No border</source>
        <translation>无边框窗口</translation>
    </message>
    <message>
        <source>Change Locale</source>
        <translation>更改界面语言</translation>
    </message>
    <message>
        <source>Reset Configuration Parameters</source>
        <translation>恢复默认配置</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>Show operation information</source>
        <translation>显示操作说明</translation>
    </message>
    <message>
        <source>Copy Right Notice</source>
        <translation>版权声明</translation>
    </message>
    <message>
        <source>PopuMemuCopyrightNotice</source>
        <translation>显示版权声明</translation>
    </message>
    <message>
        <source>C&amp;reate User Data Files</source>
        <translation>新建用户数据文件(&amp;R)</translation>
    </message>
    <message>
        <source>Select a location for user to store working data in</source>
        <translation>选择保存学习数据的位置</translation>
    </message>
    <message>
        <source>&amp;Select User Data Files</source>
        <translation>选择用户数据文件(&amp;S)</translation>
    </message>
    <message>
        <source>Select a location that user stored working data in</source>
        <translation>选择已保存学习数据的位置</translation>
    </message>
    <message>
        <source>&amp;Input Content</source>
        <translation>录入内容(&amp;I)</translation>
    </message>
    <message>
        <source>Import Dec&amp;k…</source>
        <translation>导入卡组…(&amp;K)</translation>
    </message>
    <message>
        <source>Bring in an Anki package or a KVTML word list with what it has learned</source>
        <translation>导入 Anki 卡组包或 KVTML 单词表，连同已有的学习进度</translation>
    </message>
    <message>
        <source>&amp;Progress</source>
        <translation>学习进度(&amp;P)</translation>
    </message>
    <message>
        <source>Show how the learning goes</source>
        <translation>查看学习进展</translation>
    </message>
    <message>
        <source>Input records into this system</source>
        <translation>向系统录入条目</translation>
    </message>
    <message>
        <source>Set Learning Method &amp;F (Free mode)</source>
        <translation>学习方式 F（自由模式）(&amp;F)</translation>
    </message>
    <message>
        <source>Set Learning Method &amp;A (Speaking - Spelling - Meaning)</source>
        <translation>学习方式 A（朗读 - 拼写 - 释义）(&amp;A)</translation>
    </message>
    <message>
        <source>Set Learning Method &amp;B (Meaning - Speaking|Spelling)</source>
        <translation>学习方式 B（释义 - 朗读|拼写）(&amp;B)</translation>
    </message>
    <message>
        <source>Set Learning Method &amp;C (Show mode of Method A)</source>
        <translation>学习方式 C（方式 A 自动播放）(&amp;C)</translation>
    </message>
    <message>
        <source>Set Learning Method &amp;D (Show mode of Method B)</source>
        <translation>学习方式 D（方式 B 自动播放）(&amp;D)</translation>
    </message>
    <message>
        <source>Read C&amp;lipboard</source>
        <translation>朗读剪贴板(&amp;L)</translation>
    </message>
    <message>
        <source>Free software under the MIT License; see the file LICENSE beside the program.<byte value="xd"/></source>
        <translation>本程序是自由软件，按 MIT 许可证发布；详见程序所在文件夹中的 LICENSE 文件。<byte value="xd"/></translation>
    </message>
    <message>
        <source>The idle time must be from 200 to 5000 milliseconds; it stays %1.</source>
        <translation>停顿时间必须在 200 到 5000 毫秒之间；仍保持为 %1 毫秒。</translation>
    </message>
    <message>
        <source>S  %1 Left:</source>
        <translation>阶段 %1:</translation>
    </message>
    <message>
        <source>S%1 Left:</source>
        <translation>阶段%1:</translation>
    </message>
    <message>
        <source>Words/Sentences/
Pharagraphs</source>
        <translation>单词/句子/
段落</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>问题</translation>
    </message>
    <message>
        <source>Answer</source>
        <translation>答案</translation>
    </message>
    <message>
        <source>Create User Data Files</source>
        <translation>新建用户数据文件</translation>
    </message>
    <message>
        <source>wrd (*.wrd)</source>
        <translation>学习库文件 (*.wrd)</translation>
    </message>
    <message>
        <source>Select User Data Files</source>
        <translation>选择用户数据文件</translation>
    </message>
    <message>
        <source>all (*)</source>
        <translation>所有文件 (*)</translation>
    </message>
    <message>
        <source>QKLexorad Version</source>
        <translation>QKLexorad 版本</translation>
    </message>
    <message>
        <source>Pictures (%1)</source>
        <translation>图片 (%1)</translation>
    </message>
</context>
<context>
    <name>QKSecondaryForm</name>
    <message>
        <source>Explains how this window is used</source>
        <translation>说明本窗口的用法</translation>
    </message>
</context>
<context>
    <name>TFormStageManager</name>
    <message>
        <source>Reminder Cycles management</source>
        <translation>复习阶段管理</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Load</source>
        <translation>载入(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
    <message>
        <source>The stage table needs at least one stage: write one date-time per line, such as 1899-12-30 00:05:00 for five minutes. Nothing was saved.</source>
        <translation>复习阶段表至少要有一个阶段：每行写一个日期时间，例如 1899-12-30 00:05:00 表示五分钟。未保存任何内容。</translation>
    </message>
    <message>
        <source>The stage table was not changed.</source>
        <translation>复习阶段表未作更改。</translation>
    </message>
</context>
<context>
    <name>QKGuideWindow</name>
    <message>
        <source>QK Lexorad Operation Guide</source>
        <translation>QK Lexorad 操作指南</translation>
    </message>
    <message>
        <source>&lt;p&gt;The operation guide %1 is missing.&lt;/p&gt;</source>
        <translation>&lt;p&gt;找不到操作指南 %1。&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>QKDialogPrompts</name>
    <message>
        <source>Save &amp;As...</source>
        <translation>另存为(&amp;A)...</translation>
    </message>
</context>
<context>
    <name>QKSaveMessages</name>
    <message>
        <source>No space left on device</source>
        <translation>设备上没有剩余空间</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>超出磁盘配额</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>权限不足</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>只读文件系统</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>没有那个文件或目录</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>是一个目录</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>输入/输出错误</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>文件名过长</translation>
    </message>
    <message>
        <source>%1 was changed by another program and can no longer be read, so nothing was saved. Your changes are kept in this program and in the journal beside the set.</source>
        <translation>%1 已被其他程序修改且无法再读取，因此未保存任何内容。您的更改保留在本程序和文件组旁的日志中。</translation>
    </message>
    <message>
        <source>%1 could not be saved: %2. Your changes are kept in this program.</source>
        <translation>无法保存 %1：%2。您的更改保留在本程序中。</translation>
    </message>
    <message>
        <source>Today&apos;s copy of the set could not be made in %1: %2. The set itself was saved.</source>
        <translation>无法在 %1 中生成文件组的今日副本：%2。文件组本身已保存。</translation>
    </message>
    <message>
        <source>The file set %1 is in use by %2, so it was not opened. Close it there first.</source>
        <translation>文件组 %1 正被 %2 使用，因此未打开。请先在那里关闭它。</translation>
    </message>
    <message>
        <source>Your last answer could not be made safe in %1: %2. It is kept in this program until the next save.</source>
        <translation>您的上一个答案无法安全写入 %1：%2。它将保留在本程序中直到下次保存。</translation>
    </message>
    <message>
        <source>The history of answers %1 could not be written: %2. The last answers may be missing from it and from the progress figures.</source>
        <translation>答题历史 %1 无法写入：%2。最近的答题可能未记入历史，也未计入进度统计。</translation>
    </message>
</context>
<context>
    <name>QKConvertError</name>
    <message>
        <source>&apos;%1&apos; is not a valid date and time</source>
        <translation>“%1”不是有效的日期和时间</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>“%1”不是有效的整数值</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>第 %1 行：%2</translation>
    </message>
</context>
<context>
    <name>QKMergeMessages</name>
    <message>
        <source>%1 new, %2 changed and %3 removed items</source>
        <translation>新增 %1 项、修改 %2 项、删除 %3 项</translation>
    </message>
    <message>
        <source>The set was changed on another computer or by another program while it was open here; the newest change of each item was kept: %1 came from there</source>
        <translation>此文件组在本程序中打开期间被另一台电脑或其他程序修改；每个条目都保留了最新的更改：来自那边的有%1</translation>
    </message>
    <message>
        <source>, with its stage table</source>
        <translation>，以及其复习阶段表</translation>
    </message>
    <message>
        <source>, with its settings</source>
        <translation>，以及其设置</translation>
    </message>
    <message>
        <source>, and %1 items changed there earlier than here kept the change made here</source>
        <translation>；另有 %1 个条目在那边的修改早于这里，保留了这里的修改</translation>
    </message>
    <message>
        <source>.</source>
        <translation>。</translation>
    </message>
    <message>
        <source>%1, a conflict copy made by %2, cannot be read and was left where it is.</source>
        <translation>%1 是 %2 生成的冲突副本，无法读取，已原样保留在原处。</translation>
    </message>
    <message>
        <source>%1 came from it</source>
        <translation>从中取得%1</translation>
    </message>
    <message>
        <source>%1 answers of its history came from it</source>
        <translation>从其学习记录中取得 %1 条回答</translation>
    </message>
    <message>
        <source>its stage table came from it</source>
        <translation>采用了其复习阶段表</translation>
    </message>
    <message>
        <source>its settings came from it</source>
        <translation>采用了其设置</translation>
    </message>
    <message>
        <source>nothing in it was newer than the set</source>
        <translation>其中没有比文件组更新的内容</translation>
    </message>
    <message>
        <source>it could not be moved and stays beside the set</source>
        <translation>它无法移走，仍留在文件组旁边</translation>
    </message>
    <message>
        <source>it was moved to %1</source>
        <translation>已移至 %1</translation>
    </message>
    <message>
        <source>%1, a conflict copy made by %2, was merged: %3; %4.</source>
        <translation>%1 是 %2 生成的冲突副本，已合并：%3；%4。</translation>
    </message>
    <message>
        <source>The last session with this set ended without saving; %1 items changed in it were brought back from its journal.</source>
        <translation>上次使用此文件组时未保存就结束了；已从日志中恢复其中更改的 %1 个条目。</translation>
    </message>
    <message>
        <source>%1 was written by a newer version of QK Lexorad, or is not a journal, so it was left as it is. Your answers are kept in this program until the set is saved.</source>
        <translation>%1 由较新版本的 QK Lexorad 写入，或者不是日志文件，因此保持原样未动。在保存文件组之前，您的回答保存在本程序中。</translation>
    </message>
</context>
<context>
    <name>QKSetLock</name>
    <message>
        <source>process %1 (%2) on %3</source>
        <translation>%3 上的进程 %1（%2）</translation>
    </message>
    <message>
        <source>another program</source>
        <translation>另一个程序</translation>
    </message>
</context>
<context>
    <name>QKProgressCharts</name>
    <message>
        <source>en_US</source>
        <translation>zh_CN</translation>
    </message>
    <message>
        <source>MMM d</source>
        <translation>M月d日</translation>
    </message>
    <message>
        <source>Due in the next 30 days</source>
        <translation>未来 30 天到期</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>现在</translation>
    </message>
    <message>
        <source>Due now</source>
        <translation>已到期</translation>
    </message>
    <message>
        <source>Falling due</source>
        <translation>将到期</translation>
    </message>
    <message>
        <source>Nothing falls due in the next 30 days.</source>
        <translation>未来 30 天没有到期的条目。</translation>
    </message>
    <message>
        <source>Items per stage</source>
        <translation>各阶段条目数</translation>
    </message>
    <message>
        <source>Learned</source>
        <translation>已掌握</translation>
    </message>
    <message>
        <source>In study</source>
        <translation>学习中</translation>
    </message>
    <message>
        <source>The set holds no items yet.</source>
        <translation>本文件集还没有条目。</translation>
    </message>
    <message>
        <source>Reviews per day, last 30 days</source>
        <translation>最近 30 天每天的复习</translation>
    </message>
    <message>
        <source>Forgot</source>
        <translation>忘记</translation>
    </message>
    <message>
        <source>Remembered</source>
        <translation>记得</translation>
    </message>
    <message>
        <source>GoodRemembered</source>
        <translation>牢记</translation>
    </message>
    <message>
        <source>No reviews in the last 30 days.</source>
        <translation>最近 30 天没有复习。</translation>
    </message>
    <message>
        <source>Remembered when due, last 30 days</source>
        <translation>最近 30 天到期时记得的比例</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>No due item was answered in the last 30 days.</source>
        <translation>最近 30 天没有回答到期的条目。</translation>
    </message>
</context>
<context>
    <name>QKProgressWindow</name>
    <message>
        <source>Progress</source>
        <translation>学习进度</translation>
    </message>
    <message>
        <source>&amp;Save Picture...</source>
        <translation>保存图片...(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>关闭(&amp;C)</translation>
    </message>
    <message>
        <source>No file set is open.</source>
        <translation>没有打开的文件集。</translation>
    </message>
    <message>
        <source>The history %1 cannot be read, so the answers in it are left out here. It is left as it is, and new answers are not added to it.</source>
        <translation>无法读取学习记录 %1，因此这里不包括其中的回答。该文件保持原样，新的回答也不会添加到其中。</translation>
    </message>
    <message>
        <source>The last answer could not be added to the history %1: %2</source>
        <translation>最后一次回答未能添加到学习记录 %1：%2</translation>
    </message>
    <message>
        <source>Progress - %1</source>
        <translation>学习进度 - %1</translation>
    </message>
    <message>
        <source>Due now: %1</source>
        <translation>已到期：%1</translation>
    </message>
    <message>
        <source>Reviews today: %1</source>
        <translation>今天复习：%1</translation>
    </message>
    <message>
        <source>Shown in show mode today: %1</source>
        <translation>今天自动播放（未回答）：%1</translation>
    </message>
    <message>
        <source>Days in a row: %1</source>
        <translation>连续天数：%1</translation>
    </message>
    <message>
        <source>Remembered when due: %1</source>
        <translation>到期时记得：%1</translation>
    </message>
    <message>
        <source>none answered</source>
        <translation>尚无回答</translation>
    </message>
    <message>
        <source>%1 (%2 of %3)</source>
        <translation>%1（%3 次中 %2 次）</translation>
    </message>
    <message>
        <source>Save Progress Picture</source>
        <translation>保存学习进度图片</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>PNG 图片 (*.png)</translation>
    </message>
    <message>
        <source>The picture could not be saved as %1: %2</source>
        <translation>图片未能保存为 %1：%2</translation>
    </message>
</context>
<context>
    <name>QKPicture</name>
    <message>
        <source>Unknown picture file extension (.%1)</source>
        <translation>未知的图片文件扩展名（.%1）</translation>
    </message>
    <message>
        <source>Windows metafiles cannot be shown on this system</source>
        <translation>此系统无法显示 Windows 图元文件</translation>
    </message>
    <message>
        <source>Bitmap image is not valid</source>
        <translation>位图图像无效</translation>
    </message>
    <message>
        <source>Icon image is not valid</source>
        <translation>图标图像无效</translation>
    </message>
    <message>
        <source>%1 image is not valid</source>
        <translation>%1 图像无效</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;: %2</source>
        <translation>无法打开文件“%1”：%2</translation>
    </message>
    <message>
        <source>JPEG error: </source>
        <translation>JPEG 错误：</translation>
    </message>
    <message>
        <source>JPEG error: Not enough memory for a picture of %1 x %2 pixels</source>
        <translation>JPEG 错误：内存不足，无法容纳 %1 x %2 像素的图片</translation>
    </message>
    <message>
        <source>It is a folder, not a file</source>
        <translation>这是文件夹，不是文件</translation>
    </message>
</context>
<context>
    <name>QKVoiceNames</name>
    <message>
        <source>English (Great Britain)</source>
        <translation>英语（英国）</translation>
    </message>
    <message>
        <source>English (Caribbean)</source>
        <translation>英语（加勒比）</translation>
    </message>
    <message>
        <source>English (Scotland)</source>
        <translation>英语（苏格兰）</translation>
    </message>
    <message>
        <source>English (Lancaster)</source>
        <translation>英语（兰开斯特）</translation>
    </message>
    <message>
        <source>English (West Midlands)</source>
        <translation>英语（西米德兰兹）</translation>
    </message>
    <message>
        <source>English (Received Pronunciation)</source>
        <translation>英语（标准发音）</translation>
    </message>
    <message>
        <source>English (America)</source>
        <translation>英语（美国）</translation>
    </message>
    <message>
        <source>English (America, New York City)</source>
        <translation>英语（美国，纽约市）</translation>
    </message>
</context>
<context>
    <name>QKFileDialogModel</name>
    <message>
        <source>Folder</source>
        <translation>文件夹</translation>
    </message>
</context>
<context>
    <name>QKDecks</name>
    <message>
        <source>no Anki tables</source>
        <translation>没有 Anki 的数据表</translation>
    </message>
    <message>
        <source>%1 holds a damaged Anki collection (%2); nothing was imported.</source>
        <translation>%1 中的 Anki 收藏已损坏（%2）；没有导入任何内容。</translation>
    </message>
    <message>
        <source>%1 holds an Anki collection of a kind this program does not read (%2); nothing was imported.</source>
        <translation>%1 中的 Anki 收藏属于本程序无法读取的类型（%2）；没有导入任何内容。</translation>
    </message>
    <message>
        <source>no collection row</source>
        <translation>没有收藏记录</translation>
    </message>
    <message>
        <source>schema %1</source>
        <translation>数据结构版本 %1</translation>
    </message>
    <message>
        <source>Cannot unpack %1: %2</source>
        <translation>无法解压 %1：%2</translation>
    </message>
    <message>
        <source>%1 holds a collection larger than %2, more than this program unpacks or the disk holds; nothing was imported.</source>
        <translation>%1 中的收藏大于 %2，超出本程序可解压的大小或磁盘的剩余空间；没有导入任何内容。</translation>
    </message>
    <message>
        <source>%1 is a damaged zip archive (%2); nothing was imported.</source>
        <translation>%1 是一个已损坏的 zip 压缩包（%2）；没有导入任何内容。</translation>
    </message>
    <message>
        <source>%1 was made by a newer Anki than this program reads (package format %2); nothing was imported.</source>
        <translation>%1 由更新版本的 Anki 制作，本程序无法读取（包格式 %2）；没有导入任何内容。</translation>
    </message>
    <message>
        <source>%1 is a zip archive that holds no Anki collection; nothing was imported.</source>
        <translation>%1 是一个不含 Anki 收藏的 zip 压缩包；没有导入任何内容。</translation>
    </message>
    <message>
        <source>Cannot unpack %1: out of memory</source>
        <translation>无法解压 %1：内存不足</translation>
    </message>
    <message>
        <source>%1 holds a damaged collection (%2); nothing was imported.</source>
        <translation>%1 中的收藏已损坏（%2）；没有导入任何内容。</translation>
    </message>
    <message>
        <source>%1 holds a damaged collection (it ends too early); nothing was imported.</source>
        <translation>%1 中的收藏已损坏（数据提前结束）；没有导入任何内容。</translation>
    </message>
    <message>
        <source>Items added: %1; already there: %2; notes skipped: %3</source>
        <translation>已添加条目：%1；已存在：%2；跳过的笔记：%3</translation>
    </message>
    <message>
        <source>inactive: %1</source>
        <translation>未启用：%1</translation>
    </message>
    <message>
        <source>empty Words: %1</source>
        <translation>单词为空：%1</translation>
    </message>
    <message>
        <source>; suspended cards brought in as new: %1</source>
        <translation>；已暂停、作为新条目导入的卡片：%1</translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation>（%1）</translation>
    </message>
    <message>
        <source>, </source>
        <translation>，</translation>
    </message>
    <message>
        <source>.</source>
        <translation>。</translation>
    </message>
    <message>
        <source>a program</source>
        <translation>一个程序</translation>
    </message>
    <message>
        <source>a script (a program)</source>
        <translation>一个脚本（程序）</translation>
    </message>
    <message>
        <source>a PNG picture</source>
        <translation>一张 PNG 图片</translation>
    </message>
    <message>
        <source>a JPEG picture</source>
        <translation>一张 JPEG 图片</translation>
    </message>
    <message>
        <source>a GIF picture</source>
        <translation>一张 GIF 图片</translation>
    </message>
    <message>
        <source>a TIFF picture</source>
        <translation>一张 TIFF 图片</translation>
    </message>
    <message>
        <source>a PDF document</source>
        <translation>一个 PDF 文档</translation>
    </message>
    <message>
        <source>a gzip archive</source>
        <translation>一个 gzip 压缩包</translation>
    </message>
    <message>
        <source>an xz archive</source>
        <translation>一个 xz 压缩包</translation>
    </message>
    <message>
        <source>a 7-Zip archive</source>
        <translation>一个 7-Zip 压缩包</translation>
    </message>
    <message>
        <source>a RAR archive</source>
        <translation>一个 RAR 压缩包</translation>
    </message>
    <message>
        <source>zstd-compressed data</source>
        <translation>zstd 压缩数据</translation>
    </message>
    <message>
        <source>an SQLite database</source>
        <translation>一个 SQLite 数据库</translation>
    </message>
    <message>
        <source>an Ogg sound</source>
        <translation>一段 Ogg 音频</translation>
    </message>
    <message>
        <source>a FLAC sound</source>
        <translation>一段 FLAC 音频</translation>
    </message>
    <message>
        <source>a Java program</source>
        <translation>一个 Java 程序</translation>
    </message>
    <message>
        <source>a Windows program</source>
        <translation>一个 Windows 程序</translation>
    </message>
    <message>
        <source>a BMP picture</source>
        <translation>一张 BMP 图片</translation>
    </message>
    <message>
        <source>a WebP picture</source>
        <translation>一张 WebP 图片</translation>
    </message>
    <message>
        <source>a WAV sound</source>
        <translation>一段 WAV 音频</translation>
    </message>
    <message>
        <source>an AVI video</source>
        <translation>一段 AVI 视频</translation>
    </message>
    <message>
        <source>binary data, not text</source>
        <translation>二进制数据，不是文本</translation>
    </message>
    <message>
        <source>an XML document</source>
        <translation>一个 XML 文档</translation>
    </message>
    <message>
        <source>an XML document of the kind &lt;%1&gt;</source>
        <translation>一个 &lt;%1&gt; 类型的 XML 文档</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>无法读取 %1：%2</translation>
    </message>
    <message>
        <source>%1 is %2, not an Anki package, a KVTML word list or a text file; nothing was imported.</source>
        <translation>%1 是%2，不是 Anki 卡组包、KVTML 单词表或文本文件；没有导入任何内容。</translation>
    </message>
    <message>
        <source>%1 is a KVTML file of version %2, which this program does not read (Parley saves it as KVTML 2); nothing was imported.</source>
        <translation>%1 是版本 %2 的 KVTML 文件，本程序无法读取（可用 Parley 另存为 KVTML 2）；没有导入任何内容。</translation>
    </message>
    <message>
        <source>its root is not &lt;kvtml&gt;</source>
        <translation>其根元素不是 &lt;kvtml&gt;</translation>
    </message>
    <message>
        <source>%1 is a damaged KVTML file (line %2: %3); nothing was imported.</source>
        <translation>%1 是一个已损坏的 KVTML 文件（第 %2 行：%3）；没有导入任何内容。</translation>
    </message>
</context>
<context>
    <name>TFormDeckImport</name>
    <message>
        <source>Import Deck</source>
        <translation>导入卡组</translation>
    </message>
    <message>
        <source>Choose an Anki package or a KVTML word list.</source>
        <translation>请选择 Anki 卡组包或 KVTML 单词表。</translation>
    </message>
    <message>
        <source>Words:</source>
        <translation>单词：</translation>
    </message>
    <message>
        <source>Question:</source>
        <translation>问题：</translation>
    </message>
    <message>
        <source>Answer:</source>
        <translation>答案：</translation>
    </message>
    <message>
        <source>Words</source>
        <translation>单词</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>问题</translation>
    </message>
    <message>
        <source>Answer</source>
        <translation>答案</translation>
    </message>
    <message>
        <source>Stage</source>
        <translation>阶段</translation>
    </message>
    <message>
        <source>Due</source>
        <translation>到期时间</translation>
    </message>
    <message>
        <source>The first notes of the deck, as they will come in</source>
        <translation>卡组的前几条笔记，即导入后的样子</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>导入(&amp;I)</translation>
    </message>
    <message>
        <source>Add every note of the deck to the set and save it</source>
        <translation>把卡组的全部笔记添加到学习集中并保存</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>关闭(&amp;C)</translation>
    </message>
    <message>
        <source>Return to main form</source>
        <translation>返回主窗口</translation>
    </message>
    <message>
        <source>Anki packages (*.apkg *.colpkg)</source>
        <translation>Anki 卡组包 (*.apkg *.colpkg)</translation>
    </message>
    <message>
        <source>KVTML word lists (*.kvtml)</source>
        <translation>KVTML 单词表 (*.kvtml)</translation>
    </message>
    <message>
        <source>text (*.txt)</source>
        <translation>文本 (*.txt)</translation>
    </message>
    <message>
        <source>all (*)</source>
        <translation>所有文件 (*)</translation>
    </message>
    <message>
        <source>Reading %1…</source>
        <translation>正在读取 %1…</translation>
    </message>
    <message>
        <source>%1: %2 notes</source>
        <translation>%1：%2 条笔记</translation>
    </message>
    <message>
        <source>%1 is too large to read into memory; nothing was imported.</source>
        <translation>%1 太大，无法读入内存；没有导入任何内容。</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>（无）</translation>
    </message>
    <message>
        <source>Field %1: %2</source>
        <translation>字段 %1：%2</translation>
    </message>
    <message>
        <source>(the other fields)</source>
        <translation>（其余字段）</translation>
    </message>
    <message>
        <source>The items came in, but the set could not be saved.</source>
        <translation>条目已导入，但学习集未能保存。</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
</context>
<context>
    <name>QKClipboardHearing</name>
    <message>
        <source>On this desktop, Read Clipboard hears only what is copied while QK Lexorad is the active window.</source>
        <translation>在此桌面上，“朗读剪贴板”只能听到 QK Lexorad 为活动窗口时复制的内容。</translation>
    </message>
</context>
</TS>
